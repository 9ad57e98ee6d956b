/*
 * Fetches a URL into a temporary file and moves it over the target once OnDone has accepted it.
 * Start claims the target in gInFlight, which all downloads of the run share; Release gives the
 * claim back on success, on failure and on destruction.
 */
#include "screens/downloads/file_download.h"

#include <cctype>
#include <fstream>
#include <set>
#include <system_error>
#include <utility>

#include "platform/engine/engine.h"
#include "platform/engine/run_static.h"

namespace fs = std::filesystem;

namespace {
// Targets being written in this run.
engine::RunStatic<std::set<std::string>> gInFlight;
}  // namespace

// The target is normalised so that two spellings of one file, such as a/./b and a/b, make the same
// gInFlight key.
FileDownload::FileDownload(std::string url, fs::path target, Callbacks callbacks)
    : url_(std::move(url)), target_(target.lexically_normal()), callbacks_(std::move(callbacks)) {
  temp_ = target_;
  temp_ += ".download";
}

FileDownload::~FileDownload() {
  // The transfer is aborted before Release removes the file it writes to.
  request_.reset();
  Release();
}

void FileDownload::Start() {
  if (running_) return;
  if (!gInFlight->insert(target_.string()).second) {
    // Reported at the next frame, as every other failure.
    std::weak_ptr<bool> alive = alive_;
    // The weak pointer expires with this object, so the posted call does nothing once the owner
    // has dropped it. claimed_ is still false here, so Fail leaves the other download's claim and
    // temporary file alone.
    engine::Engine::Get().Post([this, alive] {
      if (alive.lock()) Fail("another download is writing " + target_.filename().string());
    });
    return;
  }
  claimed_ = true;
  running_ = true;
  std::error_code ignored;
  fs::create_directories(temp_.parent_path(), ignored);
  net::HttpGet get{
      url_,
      nullptr,
      [this](uint64_t downloaded, int64_t length) {
        // A copy, since the callback may destroy this object and its stored functions.
        auto onProgress = callbacks_.onProgress;
        if (onProgress) onProgress(downloaded, length);
      },
      [this](const net::HttpResponse& response) { OnDone(response); },
  };
  get.toFile = temp_;
  request_ = net::HttpClient::Current().Get(std::move(get));
}

namespace {

// An HTML page served with a 2xx status (a portal's or a proxy's error page)
// is not the file, unless an HTML file was asked for.
bool IsUnwantedPage(const std::string& contentType, const fs::path& target) {
  // Cuts parameters off: "text/html; charset=utf-8" becomes "text/html".
  std::string type = contentType.substr(0, contentType.find(';'));
  for (char& c : type) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  while (!type.empty() && type.back() == ' ') type.pop_back();
  if (type != "text/html" && type != "application/xhtml+xml") return false;
  std::string ext = target.extension().string();
  for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return ext != ".html" && ext != ".htm";
}

}  // namespace

void FileDownload::OnDone(const net::HttpResponse& response) {
  if (!response.IsSuccess()) {
    // A transfer that did not complete brings its own error text; a completed one failed by its
    // status, such as 404.
    if (response.result != net::HttpResult::Completed) return Fail(response.error);
    return Fail("HTTP status " + std::to_string(response.statusCode));
  }
  if (IsUnwantedPage(response.contentType, target_)) return Fail("the reply is an HTML page, not the file");
  std::error_code ec;
  // Without a file here, the check and the rename below would have nothing to work on.
  if (!fs::exists(temp_, ec)) {
    std::ofstream empty(temp_, std::ios::binary | std::ios::trunc);  // an empty body
    if (!empty) return Fail("cannot write " + temp_.filename().string());
  }
  if (callbacks_.check) {
    const std::string problem = callbacks_.check(temp_);
    if (!problem.empty()) return Fail(problem);
  }
  fs::rename(temp_, target_, ec);
  if (ec) return Fail("cannot replace " + target_.filename().string() + ": " + ec.message());
  running_ = false;
  // Given back before onDone, so the callback can download to the same target again.
  Release();
  // Last: the callback may destroy this object.
  auto onDone = callbacks_.onDone;
  if (onDone) onDone();
}

void FileDownload::Fail(const std::string& error) {
  // Aborted but not destroyed, because Fail can run inside the request's own callback.
  if (request_) request_->Abort();
  running_ = false;
  Release();
  auto onError = callbacks_.onError;
  if (onError) onError(error);
}

void FileDownload::Release() {
  std::error_code ignored;
  // Only the holder of the claim cleans up, as a rival for the same target has the same temporary
  // name.
  if (claimed_) {
    fs::remove(temp_, ignored);
    gInFlight->erase(target_.string());
    claimed_ = false;
  }
}
