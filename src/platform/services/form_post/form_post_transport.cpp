/*
 * Sends form posts and reports the outcome as a FormPostReply, either over HTTP or inside the
 * process for tests. The HTTP transport wraps the client's request in the returned handle. The
 * fake queues an entry, takes its reply from the responder or from a later Answer, and lets
 * Deliver run the callback from a frame hook once the reply is due. Destroying the fake's handle
 * cancels its entry, so a caller keeps the handle for as long as it wants the reply.
 */
#include "platform/services/form_post/form_post_transport.h"

#include <algorithm>

#include "platform/engine/engine.h"
#include "platform/net/http_client.h"

namespace services {

namespace {

// Owns the request, tying its lifetime to the handle the caller holds.
class HttpPending final : public PendingFormPost {
 public:
  explicit HttpPending(std::unique_ptr<net::HttpRequest> request) : request_(std::move(request)) {}

 private:
  std::unique_ptr<net::HttpRequest> request_;
};

}  // namespace

std::unique_ptr<PendingFormPost> HttpFormPostTransport::Post(const std::string& url, const std::string& body,
                                                             double timeoutSeconds,
                                                             std::function<void(const FormPostReply&)> done) {
  net::HttpPost post;
  post.url = url;
  post.body = body;
  post.headers = {"Accept: application/json"};
  post.timeoutSeconds = timeoutSeconds;
  post.onDone = [done = std::move(done)](const net::HttpResponse& response, std::string replyBody) {
    FormPostReply reply;
    reply.completed = response.result == net::HttpResult::Completed;
    reply.statusCode = response.statusCode;
    // A completed post has no error text; otherwise the client's own text is used, or the result's
    // name when that text is empty.
    reply.error = reply.completed
                      ? ""
                      : (response.error.empty() ? std::string(net::HttpResultName(response.result)) : response.error);
    reply.body = std::move(replyBody);
    if (done) done(reply);
  };
  return std::make_unique<HttpPending>(net::HttpClient::Current().PostForm(std::move(post)));
}

class FakeFormPostTransport::Handle final : public PendingFormPost {
 public:
  Handle(std::weak_ptr<FakeFormPostTransport> owner, int id) : owner_(std::move(owner)), id_(id) {}
  ~Handle() override {
    // The weak pointer lets a handle outlive its transport. After delivery the id is no longer
    // queued, so the cancel does nothing.
    if (auto owner = owner_.lock()) owner->Cancel(id_);
  }

 private:
  std::weak_ptr<FakeFormPostTransport> owner_;
  int id_;
};

std::unique_ptr<PendingFormPost> FakeFormPostTransport::Post(const std::string& url, const std::string& body,
                                                             double timeoutSeconds,
                                                             std::function<void(const FormPostReply&)> done) {
  EnsureHook();
  Entry entry;
  entry.id = nextId_++;
  entry.posted = Posted{url, body, timeoutSeconds};
  entry.done = std::move(done);
  // This record stays when the entry is cancelled or delivered.
  posts_.push_back(entry.posted);
  const int id = entry.id;
  entries_.push_back(std::move(entry));
  if (responder_) {
    // A responder that returns nothing leaves the entry waiting for Answer.
    if (std::optional<Scripted> scripted = responder_(posts_.back())) {
      Entry& e = entries_.back();
      const double now = engine::Time::realtimeSinceStartup();
      // With a time-out of 10, a delay of 12 or exactly 10 gives "time-out" due after 10 seconds;
      // a delay of 3 gives the scripted reply after 3.
      if (scripted->delaySeconds >= timeoutSeconds) {
        e.reply = FormPostReply{false, 0, "time-out", ""};
        e.due = now + timeoutSeconds;
      } else {
        e.reply = std::move(scripted->reply);
        e.due = now + scripted->delaySeconds;
      }
    }
  }
  return std::make_unique<Handle>(weak_from_this(), id);
}

size_t FakeFormPostTransport::waiting() const {
  // An entry with a reply that is not yet due no longer counts as waiting.
  return static_cast<size_t>(std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.reply; }));
}

bool FakeFormPostTransport::Answer(const std::string& suffix, FormPostReply reply, double delaySeconds) {
  // Entries stand in posting order, so the oldest unanswered match gets the reply; one call
  // answers one post.
  for (Entry& e : entries_) {
    if (e.reply) continue;
    const std::string& url = e.posted.url;
    if (url.size() < suffix.size() || url.compare(url.size() - suffix.size(), suffix.size(), suffix) != 0) continue;
    e.reply = std::move(reply);
    e.due = engine::Time::realtimeSinceStartup() + delaySeconds;
    return true;
  }
  return false;
}

FormPostReply FakeFormPostTransport::Ok(std::string body) { return FormPostReply{true, 200, "", std::move(body)}; }

FormPostReply FakeFormPostTransport::Failure(std::string error) {
  return FormPostReply{false, 0, std::move(error), ""};
}

void FakeFormPostTransport::Cancel(int id) {
  entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [id](const Entry& e) { return e.id == id; }),
                 entries_.end());
}

void FakeFormPostTransport::EnsureHook() {
  engine::Engine* eng = engine::Engine::Current();
  // Adds one hook per engine epoch. Without an engine the epoch is not recorded, so the next Post
  // tries again.
  if (!eng || hookEpoch_ == engine::Engine::Epoch()) return;
  hookEpoch_ = engine::Engine::Epoch();
  std::weak_ptr<FakeFormPostTransport> weak = weak_from_this();
  eng->AddFrameHook(engine::FrameStep::Tasks, [weak] {
    if (auto self = weak.lock()) self->Deliver();
  });
}

void FakeFormPostTransport::Deliver() {
  const double now = engine::Time::realtimeSinceStartup();
  // One at a time, earliest first: a callback may post again (answered from
  // the next frame on) or cancel another POST.
  const int last = nextId_ - 1;
  for (;;) {
    // The search restarts after each callback, since a callback can add or erase entries and
    // invalidate iterators. On equal due times the strict comparison keeps the earlier post first.
    auto next = entries_.end();
    for (auto it = entries_.begin(); it != entries_.end(); ++it)
      if (it->id <= last && it->reply && it->due <= now && (next == entries_.end() || it->due < next->due)) next = it;
    if (next == entries_.end()) return;
    // Taken out of the queue before the call, so a callback that destroys its own handle cannot
    // erase the entry being run.
    Entry e = std::move(*next);
    entries_.erase(next);
    if (e.done) e.done(*e.reply);
  }
}

}  // namespace services
