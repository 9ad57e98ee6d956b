#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace services {

// How a form POST ended, as the game server's client sees it.
struct FormPostReply {
  bool completed = false;  // a reply arrived in full, whatever its status code
  long statusCode = 0;     // 0 when no reply came
  std::string error;       // empty when completed
  std::string body;
};

// A POST in flight; destroying it cancels it, and its callback never runs.
class PendingFormPost {
 public:
  virtual ~PendingFormPost() = default;
};

// The road of the game server's requests: a URL-encoded form POSTed to an
// address, answered once on the main thread. The callback never runs inside
// `Post`.
class IFormPostTransport {
 public:
  virtual ~IFormPostTransport() = default;
  virtual std::unique_ptr<PendingFormPost> Post(const std::string& url, const std::string& body, double timeoutSeconds,
                                                std::function<void(const FormPostReply&)> done) = 0;
};

// This machine's road: the engine's HTTP client ("Accept: application/json").
class HttpFormPostTransport final : public IFormPostTransport {
 public:
  std::unique_ptr<PendingFormPost> Post(const std::string& url, const std::string& body, double timeoutSeconds,
                                        std::function<void(const FormPostReply&)> done) override;
};

// Tests' road. Every POST is recorded. A responder, when set, answers each
// POST as it is made: its reply arrives `delaySeconds` of real time later,
// or as a time-out once the POST's own time-out has passed first. Without a
// responder (or when it answers nothing) the POST waits until the test
// answers it with `Answer`. Replies are handed over at the frame's task step.
class FakeFormPostTransport final : public IFormPostTransport,
                                    public std::enable_shared_from_this<FakeFormPostTransport> {
 public:
  struct Posted {
    std::string url;
    std::string body;
    double timeoutSeconds = 0;
  };
  struct Scripted {
    FormPostReply reply;
    double delaySeconds = 0;
  };
  using Responder = std::function<std::optional<Scripted>(const Posted&)>;

  std::unique_ptr<PendingFormPost> Post(const std::string& url, const std::string& body, double timeoutSeconds,
                                        std::function<void(const FormPostReply&)> done) override;

  void SetResponder(Responder responder) { responder_ = std::move(responder); }
  const std::vector<Posted>& posts() const { return posts_; }
  // POSTs neither answered nor cancelled yet.
  size_t waiting() const;
  // Answers the oldest waiting POST whose address ends in `suffix` ("" any);
  // false when none waits.
  bool Answer(const std::string& suffix, FormPostReply reply, double delaySeconds = 0);
  // A completed 200 reply with this body.
  static FormPostReply Ok(std::string body);
  // A transport failure (no reply).
  static FormPostReply Failure(std::string error = "connection refused");

 private:
  struct Entry {
    int id = 0;
    Posted posted;
    std::function<void(const FormPostReply&)> done;
    std::optional<FormPostReply> reply;
    double due = 0;  // real time of delivery, once a reply is set
  };
  class Handle;
  void Deliver();
  void Cancel(int id);
  void EnsureHook();

  Responder responder_;
  std::vector<Posted> posts_;
  std::vector<Entry> entries_;
  int nextId_ = 1;
  uint64_t hookEpoch_ = 0;
};

}  // namespace services
