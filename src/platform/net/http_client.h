#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Engine;
}

namespace net {

// How a request ended.
enum class HttpResult {
  Completed,          // a reply arrived in full (whatever its status code)
  Error,              // refused, unreachable, cut short, malformed
  Aborted,            // its owner aborted it (no callback reports this)
  ConnectionTimeout,  // no connection within the connect time-out
  Timeout,            // the transfer stalled for the stall time-out
};
std::string_view HttpResultName(HttpResult result);

struct HttpResponse {
  HttpResult result = HttpResult::Error;
  long statusCode = 0;           // 0 when no reply came
  std::string error;             // what went wrong; empty when completed
  std::string contentType = {};  // the reply's Content-Type, empty when none came
  // Completed with a 2xx status: anything else is not the asked-for body.
  bool IsSuccess() const { return result == HttpResult::Completed && statusCode >= 200 && statusCode < 300; }
};

// A streamed GET. Every callback runs on the main thread, in this order:
// fragments and progress as the body arrives, then `onDone` once.
struct HttpGet {
  std::string url;
  // The body in order, in pieces of at most HttpClient::kFragmentBytes. At
  // most HttpClient::kQueuedFragments wait for the main thread at a time:
  // the transfer pauses until it has taken them, so a slow frame rate never
  // piles the body up in memory.
  std::function<void(std::vector<uint8_t> fragment)> onFragment;
  // Bytes received so far and the announced length (-1 when unknown).
  std::function<void(uint64_t downloaded, int64_t length)> onProgress;
  std::function<void(const HttpResponse& response)> onDone;
  // Instead of fragments: the worker writes the body to this file as it
  // arrives (made or emptied at the first byte; not made for an empty body),
  // whatever the main thread is doing. A file that cannot be written ends
  // the request as an Error.
  std::filesystem::path toFile = {};
};

// A buffered POST of a URL-encoded form (the game server's requests). The
// reply arrives whole with `onDone`, on the main thread. `timeoutSeconds`
// bounds the whole transfer; redirects are not followed, so the form never
// travels on to another address.
struct HttpPost {
  std::string url;
  std::string body;                  // URL-encoded already
  std::vector<std::string> headers;  // "Name: value"
  double timeoutSeconds = 3;
  std::function<void(const HttpResponse& response, std::string body)> onDone;
};

// One transfer in flight. Its owner keeps it; destroying it aborts the
// transfer, and from the moment of `Abort` no callback of it runs.
class HttpRequest {
 public:
  struct State;
  explicit HttpRequest(std::shared_ptr<State> state);
  ~HttpRequest();
  HttpRequest(const HttpRequest&) = delete;
  HttpRequest& operator=(const HttpRequest&) = delete;

  void Abort();
  // `onDone` has run, or the request was aborted.
  bool isDone() const;
  const std::string& url() const;

 private:
  std::shared_ptr<State> state_;
};

// The engine's HTTP client (libcurl): transfers run on one worker thread of
// the client, several at a time, and every callback is handed to the main
// thread through the engine's task queue. No cache: each request goes to the
// server. Addresses other than https (or plain http to loopback) are refused.
// The client is an engine extension: it lives as long as its engine, and
// ending it aborts what is in flight and joins the worker before the engine's
// task queue goes away. Requests differ only in what they send and how the
// reply is collected: the form POST is a second front over the same
// transfers, collecting the fragments into one body.
class HttpClient {
 public:
  static constexpr size_t kFragmentBytes = 1024 * 1024;
  static constexpr int kQueuedFragments = 4;

  explicit HttpClient(engine::Engine& engine);
  ~HttpClient();
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  // The client of the current engine (made on first use).
  static HttpClient& Current();

  std::unique_ptr<HttpRequest> Get(HttpGet get);
  std::unique_ptr<HttpRequest> PostForm(HttpPost post);

  // Transfers the worker is running or about to run (tests).
  size_t activeTransfers() const;

 private:
  std::unique_ptr<HttpRequest> Submit(std::shared_ptr<HttpRequest::State> state);
  struct Worker;
  std::unique_ptr<Worker> worker_;
};

}  // namespace net
