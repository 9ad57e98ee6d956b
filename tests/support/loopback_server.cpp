/*
 * Runs an HTTP server on a background thread of the test process and answers from a table of
 * routes that the test may change while requests are in flight. One catch-all GET handler counts
 * the hit, looks the path up and picks how to send the body: stalled, cut short, chunked or plain,
 * in that order of precedence. A single mutex guards the routes, the hit counts and the stop flag,
 * and the condition variable lets the destructor wake waiting handlers. PumpUntil is the other
 * half: it steps frames while that thread works.
 */
#include "support/loopback_server.h"

#include <httplib.h>

#include <chrono>

namespace testing_support {

LoopbackServer::LoopbackServer() : server_(std::make_unique<httplib::Server>()) {
  server_->Get(".*", [this](const httplib::Request& request, httplib::Response& response) {
    Route route;
    {
      std::unique_lock<std::mutex> lock(mutex_);
      // Counted before the lookup, so a request for an unset path that gets 404 counts too.
      ++hits_[request.path];
      auto it = routes_.find(request.path);
      if (it == routes_.end()) {
        response.status = 404;
        response.set_content("not found", "text/plain");
        return;
      }
      // Copied so that the body can be prepared after the lock is gone, whatever Set or Remove do
      // to the table meanwhile.
      route = it->second;
      if (route.delaySeconds > 0)
        stopping_.wait_for(lock, std::chrono::duration<double>(route.delaySeconds), [this] { return stop_; });
      if (stop_) return;
    }
    response.status = route.status;
    if (route.stallAt != std::string::npos) {
      auto body = std::make_shared<std::string>(route.body);
      const size_t stall = route.stallAt;
      response.set_content_provider(body->size(), route.contentType.c_str(),
                                    [this, body, stall](size_t offset, size_t length, httplib::DataSink& sink) {
                                      // With a body of 10 bytes and stallAt 4, the call at offset
                                      // 0 writes 4 bytes and the call at offset 4 blocks here
                                      // until the destructor sets the flag.
                                      if (offset < stall) {
                                        sink.write(body->data() + offset, std::min(length, stall - offset));
                                        return true;
                                      }
                                      std::unique_lock<std::mutex> lock(mutex_);
                                      stopping_.wait(lock, [this] { return stop_; });
                                      return false;
                                    });
    } else if (route.cutAt != std::string::npos) {
      auto body = std::make_shared<std::string>(route.body);
      const size_t cut = route.cutAt;
      response.set_content_provider(body->size(), route.contentType.c_str(),
                                    [body, cut](size_t offset, size_t length, httplib::DataSink& sink) {
                                      if (offset >= cut) return false;  // drops the connection
                                      sink.write(body->data() + offset, std::min(length, cut - offset));
                                      return true;
                                    });
    } else if (route.unknownLength) {
      auto body = std::make_shared<std::string>(route.body);
      response.set_chunked_content_provider(route.contentType.c_str(), [body](size_t offset, httplib::DataSink& sink) {
        if (offset >= body->size()) {
          sink.done();
          return true;
        }
        sink.write(body->data() + offset, std::min<size_t>(64 * 1024, body->size() - offset));
        return true;
      });
    } else {
      response.set_content(route.body, route.contentType.c_str());
    }
  });
  // Binding comes before the thread starts, so the port is known and Url works as soon as the
  // constructor returns.
  port_ = server_->bind_to_any_port("127.0.0.1");
  thread_ = std::thread([this] { server_->listen_after_bind(); });
  while (!server_->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

LoopbackServer::~LoopbackServer() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stop_ = true;
  }
  // Woken before the join: a handler still waiting out a delay or a stall would otherwise hold the
  // server thread.
  stopping_.notify_all();
  server_->stop();
  if (thread_.joinable()) thread_.join();
}

void LoopbackServer::Set(const std::string& path, Route route) {
  std::lock_guard<std::mutex> lock(mutex_);
  routes_[path] = std::move(route);
}

void LoopbackServer::Remove(const std::string& path) {
  std::lock_guard<std::mutex> lock(mutex_);
  routes_.erase(path);
}

std::string LoopbackServer::Url(const std::string& path) const {
  return "http://127.0.0.1:" + std::to_string(port_) + path;
}

int LoopbackServer::hits(const std::string& path) const {
  std::lock_guard<std::mutex> lock(mutex_);
  auto it = hits_.find(path);
  return it == hits_.end() ? 0 : it->second;
}

bool PumpUntil(engine::HeadlessDriver& driver, const std::function<bool()>& done, double seconds) {
  const auto bound = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  // The condition is tested before the time, so one that already holds succeeds without a step,
  // even with zero seconds.
  while (!done()) {
    if (std::chrono::steady_clock::now() > bound) return false;
    driver.Step();
    std::this_thread::sleep_for(std::chrono::microseconds(500));
  }
  return true;
}

}  // namespace testing_support
