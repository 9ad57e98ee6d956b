/*
 * Runs HTTP downloads and form posts with libcurl on one worker thread and hands results back as
 * tasks posted to the engine. Submit checks the address, queues the request under Core's mutex and
 * wakes the worker; Run makes it a Transfer, drives curl and ends it on completion, stall or
 * abort. Curl's callbacks run on the worker and reach the caller only through the Deliver
 * functions. State is shared by the request handle, the worker and the posted tasks, so it lives
 * until the last of them lets go.
 */
#include "platform/net/http_client.h"

#include <curl/curl.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>

#include "platform/core/log.h"
#include "platform/engine/engine.h"
#include "platform/net/http_settings.h"
#include "platform/net/url_policy.h"

namespace net {

using Clock = std::chrono::steady_clock;

std::string_view HttpResultName(HttpResult result) {
  switch (result) {
    case HttpResult::Completed:
      return "completed";
    case HttpResult::Error:
      return "error";
    case HttpResult::Aborted:
      return "aborted";
    case HttpResult::ConnectionTimeout:
      return "connection time-out";
    case HttpResult::Timeout:
      return "time-out";
  }
  return "error";
}

// What the main thread and the worker share about one request. The
// callbacks and `done` are touched on the main thread only; the worker reads
// `abort` and writes the progress counters.
struct HttpRequest::State {
  std::string url;
  HttpGet callbacks;
  // Set for a form POST: what is sent, and the bound of the whole transfer.
  struct Post {
    std::string body;
    std::vector<std::string> headers;
    double timeoutSeconds = 0;
  };
  std::optional<Post> post;
  bool done = false;
  std::atomic<bool> abort{false};
  std::atomic<uint64_t> received{0};
  std::atomic<int64_t> length{-1};
  std::atomic<bool> progressQueued{false};
  std::atomic<int> queuedFragments{0};  // posted, not yet taken by the main thread
  std::function<void()> wake;           // tells the worker to look at `abort` (or the queue)

  bool Finished() const { return done || abort.load(); }
};

namespace {

using State = HttpRequest::State;

// The worker's side: the multi handle and the requests waiting to start.
struct Core {
  engine::Engine* engine = nullptr;
  std::mutex mutex;
  CURLM* multi = nullptr;
  bool stop = false;
  struct Pending {
    std::shared_ptr<State> state;
    HttpSettings settings;
    std::filesystem::path toFile;
  };
  std::vector<Pending> pending;
  std::atomic<size_t> count{0};

  void Wake() {
    // Run sets multi to null under this mutex when it ends, so a late wake does not touch a freed
    // handle.
    std::lock_guard<std::mutex> lock(mutex);
    if (multi) curl_multi_wakeup(multi);
  }
  void Post(std::function<void()> task) { engine->Post(std::move(task)); }
};

// One running request, owned by Run's map. Curl holds raw pointers to it and to its error buffer,
// so it must keep its address while the easy handle lives.
struct Transfer {
  Core* core = nullptr;
  std::shared_ptr<State> state;
  CURL* easy = nullptr;
  curl_slist* headers = nullptr;
  std::vector<uint8_t> buffer;
  std::filesystem::path toFile;
  std::FILE* file = nullptr;
  std::string fileError;  // why the body could not be written
  Clock::time_point lastActivity;
  double stallSeconds = 30;
  bool connected = false;
  bool stalled = false;
  bool paused = false;  // waiting for the main thread to take its fragments
  char error[CURL_ERROR_SIZE] = {};

  ~Transfer() {
    if (file) std::fclose(file);
    if (easy) {
      // The easy handle must leave the multi handle before its cleanup, so core->multi must still
      // exist here. The header list is freed last because curl does not copy it.
      curl_multi_remove_handle(core->multi, easy);
      curl_easy_cleanup(easy);
    }
    if (headers) curl_slist_free_all(headers);
  }
};

void DeliverFragment(Core* core, const std::shared_ptr<State>& state, std::vector<uint8_t> fragment) {
  // Counted before posting, so that the task's decrement on the main thread cannot come first.
  ++state->queuedFragments;
  core->Post([state, fragment = std::move(fragment)]() mutable {
    // Taken: a transfer paused on a full queue may go on.
    if (state->queuedFragments-- == HttpClient::kQueuedFragments && state->wake) state->wake();
    if (state->Finished()) return;
    // A copy: the callback may abort the request, which clears the callbacks.
    auto onFragment = state->callbacks.onFragment;
    if (onFragment) onFragment(std::move(fragment));
  });
}

void DeliverProgress(Core* core, const std::shared_ptr<State>& state) {
  core->Post([state] {
    // Cleared before the counters are read, so bytes arriving after the reading queue another
    // report instead of going unreported.
    state->progressQueued = false;
    if (state->Finished()) return;
    auto onProgress = state->callbacks.onProgress;
    if (onProgress) onProgress(state->received.load(), state->length.load());
  });
}

void DeliverDone(Core* core, const std::shared_ptr<State>& state, HttpResponse response) {
  core->Post([state, response = std::move(response)] {
    if (state->Finished()) return;
    // Marked done and emptied before the call: onDone may drop the request, whose Abort then
    // returns at once.
    state->done = true;
    auto onDone = std::move(state->callbacks.onDone);
    state->callbacks = {};
    if (onDone) onDone(response);
  });
}

// The body into the transfer's file, on the worker.
bool WriteToFile(Transfer& t, const char* data, size_t bytes) {
  if (!t.file) {
    t.file = std::fopen(t.toFile.c_str(), "wb");
    if (!t.file) {
      t.fileError = "cannot write " + t.toFile.filename().string() + ": " + std::strerror(errno);
      return false;
    }
  }
  if (std::fwrite(data, 1, bytes, t.file) != bytes) {
    t.fileError = "cannot write " + t.toFile.filename().string() + ": " + std::strerror(errno);
    return false;
  }
  return true;
}

size_t OnWrite(char* data, size_t size, size_t count, void* user) {
  auto* t = static_cast<Transfer*>(user);
  const size_t bytes = size * count;
  if (t->state->abort) return 0;  // ends the transfer with a write error
  t->lastActivity = Clock::now();
  t->connected = true;
  if (!t->toFile.empty()) {
    // Returning 0 makes curl stop with a write error; Finish reports fileError in its place.
    if (!WriteToFile(*t, data, bytes)) return 0;
  } else {
    // Back-pressure: nothing more is read while the main thread has a full queue.
    if (t->state->queuedFragments.load() >= HttpClient::kQueuedFragments) {
      // Curl keeps the refused bytes and offers them again after the pause, so this return must
      // come before they are buffered or counted.
      t->paused = true;
      return CURL_WRITEFUNC_PAUSE;
    }
    size_t offset = 0;
    while (offset < bytes) {
      const size_t room = HttpClient::kFragmentBytes - t->buffer.size();
      // With room for 10 bytes and 25 arriving, the first 10 complete a fragment, which is posted,
      // and the rest starts the next.
      const size_t take = std::min(room, bytes - offset);
      t->buffer.insert(t->buffer.end(), data + offset, data + offset + take);
      offset += take;
      if (t->buffer.size() == HttpClient::kFragmentBytes) {
        DeliverFragment(t->core, t->state, std::move(t->buffer));
        t->buffer = {};
        t->buffer.reserve(HttpClient::kFragmentBytes);
      }
    }
  }
  curl_off_t length = -1;
  curl_easy_getinfo(t->easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
  t->state->length = length >= 0 ? static_cast<int64_t>(length) : -1;
  t->state->received += bytes;
  // Only the call that turns the flag from false to true posts, so many small writes share one
  // waiting progress task.
  if (!t->state->progressQueued.exchange(true)) DeliverProgress(t->core, t->state);
  return bytes;
}

size_t OnHeader(char* data, size_t size, size_t count, void* user) {
  auto* t = static_cast<Transfer*>(user);
  if (t->state->abort) return 0;
  // Headers count as activity too, which holds off the stall check before the body begins.
  t->lastActivity = Clock::now();
  t->connected = true;
  return size * count;
}

// Returns null when curl gives no handle. The Transfer sits on the heap because curl gets its
// address below, which must survive the move into Run's map.
std::unique_ptr<Transfer> MakeTransfer(Core* core, Core::Pending pending) {
  auto t = std::make_unique<Transfer>();
  t->core = core;
  t->state = std::move(pending.state);
  t->stallSeconds = pending.settings.stallTimeoutSeconds;
  t->lastActivity = Clock::now();
  t->toFile = std::move(pending.toFile);
  if (t->toFile.empty()) t->buffer.reserve(HttpClient::kFragmentBytes);
  t->easy = curl_easy_init();
  if (!t->easy) return nullptr;
  CURL* e = t->easy;
  curl_easy_setopt(e, CURLOPT_URL, t->state->url.c_str());
  curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
  // Redirects are followed to https only, so a loopback address cannot hand
  // the transfer on to plain http elsewhere.
  curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(e, CURLOPT_MAXREDIRS, 5L);
  curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "https");
  curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
  const double connect = pending.settings.connectTimeoutSeconds;
  // Zero would select curl's own default, so the least is 1 ms. Rounding up turns 0.0004 s into 1
  // ms.
  curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(std::max(1.0, std::ceil(connect * 1000))));
  curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->error);
  curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &OnWrite);
  curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get());
  curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, &OnHeader);
  curl_easy_setopt(e, CURLOPT_HEADERDATA, t.get());
  // Versions decide what is fetched: an intermediary must not answer from its cache.
  t->headers = curl_slist_append(t->headers, "Cache-Control: no-cache");
  if (const auto& post = t->state->post) {
    // A form goes to the address asked for and nowhere else.
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 0L);
    // Must be set before COPYPOSTFIELDS, which copies this many bytes; otherwise curl would
    // measure the body up to its first zero byte.
    curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(post->body.size()));
    curl_easy_setopt(e, CURLOPT_COPYPOSTFIELDS, post->body.c_str());
    // Zero would mean no limit here, hence the floor of 1 ms. Unlike the stall check, this bounds
    // the whole transfer.
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, static_cast<long>(std::max(1.0, std::ceil(post->timeoutSeconds * 1000))));
    for (const std::string& header : post->headers) t->headers = curl_slist_append(t->headers, header.c_str());
  }
  curl_easy_setopt(e, CURLOPT_HTTPHEADER, t->headers);
  return t;
}

// Builds the response and posts what remains. The file error and the stall are tested before
// curl's code, which cannot tell either of them. A status such as 404 still gives Completed, since
// curl is not told to fail on it; the caller has to look at statusCode.
void Finish(Transfer& t, CURLcode code) {
  if (t.state->abort) return;
  HttpResponse response;
  long status = 0;
  curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
  response.statusCode = status;
  const char* type = nullptr;
  if (curl_easy_getinfo(t.easy, CURLINFO_CONTENT_TYPE, &type) == CURLE_OK && type) response.contentType = type;
  // Closing writes out buffered data and can still fail, for instance on a full disk. It comes
  // before onDone so that the caller finds the file complete.
  if (t.file && std::fclose(t.file) != 0 && t.fileError.empty())
    t.fileError = "cannot write " + t.toFile.filename().string() + ": " + std::strerror(errno);
  t.file = nullptr;
  if (!t.fileError.empty()) {
    response.result = HttpResult::Error;
    response.error = t.fileError;
  } else if (t.stalled) {
    response.result = HttpResult::Timeout;
    response.error = "no data arrived for " + std::to_string(t.stallSeconds) + " s";
  } else if (code == CURLE_OK) {
    response.result = HttpResult::Completed;
  } else if (code == CURLE_OPERATION_TIMEDOUT) {
    response.result = t.connected ? HttpResult::Timeout : HttpResult::ConnectionTimeout;
    response.error = t.error[0] ? t.error : curl_easy_strerror(code);
  } else {
    response.result = HttpResult::Error;
    response.error = t.error[0] ? t.error : curl_easy_strerror(code);
  }
  // The last, partly filled fragment goes first and onDone last, because the other tasks call
  // nothing once done is set. Progress is posted whatever progressQueued says, so the final count
  // is reported.
  if (!t.buffer.empty()) DeliverFragment(t.core, t.state, std::move(t.buffer));
  DeliverProgress(t.core, t.state);
  DeliverDone(t.core, t.state, std::move(response));
}

void Run(std::shared_ptr<Core> core) {
  std::map<CURL*, std::unique_ptr<Transfer>> active;
  auto drop = [&](std::map<CURL*, std::unique_ptr<Transfer>>::iterator it) {
    --core->count;
    return active.erase(it);
  };
  for (;;) {
    std::vector<Core::Pending> incoming;
    {
      std::lock_guard<std::mutex> lock(core->mutex);
      if (core->stop) break;
      // Taking the whole queue at once keeps the lock free while transfers are built.
      incoming.swap(core->pending);
    }
    for (auto& p : incoming) {
      if (p.state->abort) {
        --core->count;
        continue;
      }
      auto state = p.state;
      std::unique_ptr<Transfer> t = MakeTransfer(core.get(), std::move(p));
      if (!t || curl_multi_add_handle(core->multi, t->easy) != CURLM_OK) {
        --core->count;
        if (t) {
          // This handle never joined the multi handle, so it is cleaned up here and set to null to
          // keep the destructor from removing it.
          curl_easy_cleanup(t->easy);
          t->easy = nullptr;
        }
        DeliverDone(core.get(), state, HttpResponse{HttpResult::Error, 0, "the transfer could not be set up"});
        continue;
      }
      CURL* key = t->easy;
      active.emplace(key, std::move(t));
    }

    const Clock::time_point now = Clock::now();
    for (auto it = active.begin(); it != active.end();) {
      Transfer& t = *it->second;
      if (t.state->abort) {
        it = drop(it);
        continue;
      }
      if (t.paused) {
        // Waiting on the main thread is no stall: the clock starts again.
        if (t.state->queuedFragments.load() < HttpClient::kQueuedFragments) {
          // Cleared before the call below, because curl may run OnWrite inside it, and OnWrite may
          // set the pause again.
          t.paused = false;
          t.lastActivity = now;
          curl_easy_pause(t.easy, CURLPAUSE_CONT);
        } else {
          t.lastActivity = now;
        }
        ++it;
        continue;
      }
      // Until the connection stands, curl's connect time-out is the bound; the stall check applies
      // only afterwards.
      if (!t.connected) {
        // A kept-alive connection reports no connect time of its own: the
        // request being under way (pre-transfer time) counts as connected.
        curl_off_t connectTime = 0, preTransferTime = 0;
        curl_easy_getinfo(t.easy, CURLINFO_CONNECT_TIME_T, &connectTime);
        curl_easy_getinfo(t.easy, CURLINFO_PRETRANSFER_TIME_T, &preTransferTime);
        if (connectTime > 0 || preTransferTime > 0) {
          t.connected = true;
          t.lastActivity = now;
        }
      } else if (std::chrono::duration<double>(now - t.lastActivity).count() > t.stallSeconds) {
        // With a limit of 30 s and the last data at second 100, the first pass after second 130
        // ends the transfer.
        t.stalled = true;
        Finish(t, CURLE_OPERATION_TIMEDOUT);
        it = drop(it);
        continue;
      }
      ++it;
    }

    int running = 0;
    curl_multi_perform(core->multi, &running);
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(core->multi, &left)) {
      if (msg->msg != CURLMSG_DONE) continue;
      auto it = active.find(msg->easy_handle);
      if (it == active.end()) continue;
      // Curl's message does not outlive the removal of its easy handle, so the result is used
      // before drop.
      Finish(*it->second, msg->data.result);
      drop(it);
    }
    // Sleeps until a socket is ready, a wake-up comes or the time is over. The 50 ms bound lets
    // stalls be noticed while no data arrives.
    curl_multi_poll(core->multi, nullptr, 0, active.empty() ? 1000 : 50, nullptr);
  }
  // Transfers detach from the multi handle in their destructors, so they must go before its
  // cleanup. Requests still running or waiting at this point get no onDone.
  active.clear();
  std::lock_guard<std::mutex> lock(core->mutex);
  curl_multi_cleanup(core->multi);
  core->multi = nullptr;
}

std::once_flag gCurlInit;

}  // namespace

struct HttpClient::Worker {
  std::shared_ptr<Core> core = std::make_shared<Core>();
  std::thread thread;
};

HttpRequest::HttpRequest(std::shared_ptr<State> state) : state_(std::move(state)) {}

// Dropping the handle cancels the request, so the caller must keep it until onDone.
HttpRequest::~HttpRequest() { Abort(); }

void HttpRequest::Abort() {
  if (state_->Finished()) return;
  // Tasks already posted see this flag and call nothing. The wake lets the worker drop the
  // transfer without sleeping out its poll.
  state_->abort = true;
  state_->callbacks = {};
  if (state_->wake) state_->wake();
}

bool HttpRequest::isDone() const { return state_->Finished(); }

const std::string& HttpRequest::url() const { return state_->url; }

HttpClient::HttpClient(engine::Engine& engine) : worker_(std::make_unique<Worker>()) {
  std::call_once(gCurlInit, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
  worker_->core->engine = &engine;
  worker_->core->multi = curl_multi_init();
  // Started last, since Run uses engine and multi without checking them.
  worker_->thread = std::thread(&Run, worker_->core);
}

HttpClient::~HttpClient() {
  {
    // Run reads stop under the same mutex, and the wake-up cuts its sleep short. The engine must
    // stay usable until the join returns, as the worker may still post to it.
    std::lock_guard<std::mutex> lock(worker_->core->mutex);
    worker_->core->stop = true;
    if (worker_->core->multi) curl_multi_wakeup(worker_->core->multi);
  }
  if (worker_->thread.joinable()) worker_->thread.join();
}

HttpClient& HttpClient::Current() { return engine::Engine::Get().Extension<HttpClient>(); }

size_t HttpClient::activeTransfers() const { return worker_->core->count.load(); }

std::unique_ptr<HttpRequest> HttpClient::Get(HttpGet get) {
  auto state = std::make_shared<State>();
  state->url = get.url;
  state->callbacks = std::move(get);
  return Submit(std::move(state));
}

std::unique_ptr<HttpRequest> HttpClient::PostForm(HttpPost post) {
  auto state = std::make_shared<State>();
  state->url = post.url;
  state->post = State::Post{std::move(post.body), std::move(post.headers), post.timeoutSeconds};
  // Shared by both callbacks: fragments gather here on the main thread, and onDone, which runs
  // once and after them, moves the text out.
  auto body = std::make_shared<std::string>();
  state->callbacks.onFragment = [body](std::vector<uint8_t> fragment) {
    body->append(fragment.begin(), fragment.end());
  };
  state->callbacks.onDone = [body, onDone = std::move(post.onDone)](const HttpResponse& response) {
    if (onDone) onDone(response, std::move(*body));
  };
  return Submit(std::move(state));
}

std::unique_ptr<HttpRequest> HttpClient::Submit(std::shared_ptr<HttpRequest::State> state) {
  std::string reason;
  if (!IsAllowedUrl(state->url, &reason)) {
    engine::Log::Error("HTTP request refused: " + reason);
    // A refusal ends through onDone like other failures. The request is never queued, so count is
    // untouched and wake stays empty.
    DeliverDone(worker_->core.get(), state, HttpResponse{HttpResult::Error, 0, "refused: " + reason});
    return std::make_unique<HttpRequest>(state);
  }
  // Weak, because Core's queue holds the State: a strong pointer in wake would let the two keep
  // each other alive.
  std::weak_ptr<Core> weak = worker_->core;
  state->wake = [weak] {
    if (auto core = weak.lock()) core->Wake();
  };
  {
    std::lock_guard<std::mutex> lock(worker_->core->mutex);
    worker_->core->pending.push_back(Core::Pending{state, GetHttpSettings(), state->callbacks.toFile});
    // Raised under the lock the worker needs to take the queue, so its decrement cannot come first
    // and wrap the unsigned count.
    ++worker_->core->count;
    if (worker_->core->multi) curl_multi_wakeup(worker_->core->multi);
  }
  return std::make_unique<HttpRequest>(state);
}

}  // namespace net
