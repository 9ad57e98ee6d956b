#include "screens/downloads/file_download.h"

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

FileDownload::FileDownload(std::string url, fs::path target, Callbacks callbacks)
    : url_(std::move(url)), target_(target.lexically_normal()), callbacks_(std::move(callbacks)) {
  temp_ = target_;
  temp_ += ".download";
}

FileDownload::~FileDownload() {
  request_.reset();
  Release();
}

void FileDownload::Start() {
  if (running_) return;
  if (!gInFlight->insert(target_.string()).second) {
    // Reported at the next frame, as every other failure.
    std::weak_ptr<bool> alive = alive_;
    engine::Engine::Get().Post([this, alive] {
      if (alive.lock()) Fail("another download is writing " + target_.filename().string());
    });
    return;
  }
  claimed_ = true;
  running_ = true;
  request_ = net::HttpClient::Current().Get(net::HttpGet{
      url_,
      [this](std::vector<uint8_t> fragment) { OnFragment(std::move(fragment)); },
      [this](uint64_t downloaded, int64_t length) {
        auto onProgress = callbacks_.onProgress;
        if (onProgress) onProgress(downloaded, length);
      },
      [this](const net::HttpResponse& response) { OnDone(response); },
  });
}

void FileDownload::OnFragment(std::vector<uint8_t> fragment) {
  if (!out_.is_open()) {
    std::error_code ec;
    fs::create_directories(temp_.parent_path(), ec);
    out_.open(temp_, std::ios::binary | std::ios::trunc);
    if (!out_) return Fail("cannot write " + temp_.filename().string());
  }
  out_.write(reinterpret_cast<const char*>(fragment.data()), static_cast<std::streamsize>(fragment.size()));
  if (!out_) Fail("cannot write " + temp_.filename().string());
}

void FileDownload::OnDone(const net::HttpResponse& response) {
  if (!response.IsSuccess()) {
    if (response.result != net::HttpResult::Completed) return Fail(response.error);
    return Fail("HTTP status " + std::to_string(response.statusCode));
  }
  if (!out_.is_open()) out_.open(temp_, std::ios::binary | std::ios::trunc);  // an empty body
  out_.close();
  if (!out_) return Fail("cannot write " + temp_.filename().string());
  std::error_code ec;
  fs::rename(temp_, target_, ec);
  if (ec) return Fail("cannot replace " + target_.filename().string() + ": " + ec.message());
  running_ = false;
  Release();
  // Last: the callback may destroy this object.
  auto onDone = callbacks_.onDone;
  if (onDone) onDone();
}

void FileDownload::Fail(const std::string& error) {
  if (request_) request_->Abort();
  running_ = false;
  Release();
  auto onError = callbacks_.onError;
  if (onError) onError(error);
}

void FileDownload::Release() {
  if (out_.is_open()) out_.close();
  std::error_code ignored;
  if (claimed_) {
    fs::remove(temp_, ignored);
    gInFlight->erase(target_.string());
    claimed_ = false;
  }
}
