/*
 * Hands each decoded form to the GameServer and turns its Reply into a response, a delayed
 * response or a cut connection. Handlers run on httplib's own threads while thread_ listens. Stop
 * uses mutex_, stopping_ and stop_ to wake handlers that are waiting out a delay.
 */
#include "game_server_http.h"

#include <httplib.h>

#include <chrono>

#include "platform/net/url_form.h"

namespace game_server {

HttpFront::HttpFront(GameServer& server, const std::string& host, int port)
    : server_(server), host_(host), http_(std::make_unique<httplib::Server>()) {
  http_->Post(R"(/apix/([A-Za-z0-9_]+))", [this](const httplib::Request& request, httplib::Response& response) {
    const Fields fields = net::UrlEncodedForm::Decode(request.body);
    const Reply reply = server_.Respond(request.matches[1], fields);
    if (reply.delaySeconds > 0) {
      std::unique_lock<std::mutex> lock(mutex_);
      // Ends early once stop_ is set, so a long delay does not hold up the join in Stop.
      stopping_.wait_for(lock, std::chrono::duration<double>(reply.delaySeconds), [this] { return stop_; });
    }
    if (reply.dropConnection) {
      // A length is announced and nothing sent: the client sees the connection cut.
      response.set_content_provider(16, "application/json", [](size_t, size_t, httplib::DataSink&) { return false; });
      return;
    }
    response.status = reply.httpStatus;
    response.set_content(reply.body, "application/json");
  });
  // bind_to_port reports just success, so the requested number is kept; -1 makes ok() false.
  port_ = port == 0 ? http_->bind_to_any_port(host) : (http_->bind_to_port(host, port) ? port : -1);
  if (port_ <= 0) return;
  thread_ = std::thread([this] { http_->listen_after_bind(); });
  while (!http_->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

HttpFront::~HttpFront() { Stop(); }

std::string HttpFront::BaseUrl() const { return "http://" + host_ + ":" + std::to_string(port_) + "/apix"; }

void HttpFront::Wait() {
  if (thread_.joinable()) thread_.join();
}

void HttpFront::Stop() {
  {
    // Set under the lock, so a handler between its check and its sleep cannot miss the
    // notification.
    std::lock_guard<std::mutex> lock(mutex_);
    stop_ = true;
  }
  stopping_.notify_all();
  http_->stop();
  if (thread_.joinable()) thread_.join();
}

}  // namespace game_server
