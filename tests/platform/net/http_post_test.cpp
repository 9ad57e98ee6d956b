// The buffered form POST of the HTTP client (the game server's road).

#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <optional>
#include <thread>

#include "platform/net/http_client.h"
#include "platform/services/form_post/form_post_transport.h"
#include "support/engine_fixture.h"
#include "support/loopback_server.h"

namespace {

class HttpPostTest : public testing_support::EngineTest {
 protected:
  // Handlers are registered before the server thread starts. Binding comes first, so the free port
  // is known to Url before any request, and the constructor returns only once the server reports
  // that it runs.
  HttpPostTest() {
    http.Post("/echo", [](const httplib::Request& req, httplib::Response& res) {
      // Joining both headers and the body with bars lets one string comparison check all three.
      res.set_content(req.get_header_value("Content-Type") + "|" + req.get_header_value("Accept") + "|" + req.body,
                      "text/plain");
    });
    http.Post("/big", [](const httplib::Request&, httplib::Response& res) {
      res.set_content(std::string(3 * 1024 * 1024 + 5, 'b'), "text/plain");
    });
    http.Post("/slow", [](const httplib::Request&, httplib::Response& res) {
      std::this_thread::sleep_for(std::chrono::milliseconds(800));
      res.set_content("late", "text/plain");
    });
    http.Post("/moved", [](const httplib::Request&, httplib::Response& res) {
      res.set_redirect("https://elsewhere.invalid/apix");
    });
    port = http.bind_to_any_port("127.0.0.1");
    thread = std::thread([this] { http.listen_after_bind(); });
    while (!http.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  // The stop must come before the join: listen_after_bind returns only once the server stops, so
  // joining first would wait forever.
  ~HttpPostTest() override {
    http.stop();
    thread.join();
  }
  std::string Url(const std::string& path) { return "http://127.0.0.1:" + std::to_string(port) + path; }

  // Turns the asynchronous post into a plain call by pumping the engine until the callback has
  // stored a reply. If none comes, the test fails and a default reply is returned.
  services::FormPostReply Post(const std::string& url, const std::string& body, double timeout = 5) {
    // Declared first and so destroyed last, because the callback writes to it by reference.
    std::optional<services::FormPostReply> reply;
    services::HttpFormPostTransport transport;
    auto pending = transport.Post(url, body, timeout, [&](const services::FormPostReply& r) { reply = r; });
    EXPECT_TRUE(testing_support::PumpUntil(driver(), [&] { return reply.has_value(); }));
    return reply.value_or(services::FormPostReply{});
  }

  httplib::Server http;
  std::thread thread;
  int port = 0;
};

TEST_F(HttpPostTest, TheFormGoesAsItsBodyAndTheReplyComesBackWhole) {
  const auto echo = Post(Url("/echo"), "device_id=a%20b&x=1");
  EXPECT_TRUE(echo.completed);
  EXPECT_EQ(echo.statusCode, 200);
  EXPECT_EQ(echo.body, "application/x-www-form-urlencoded|application/json|device_id=a%20b&x=1");
  const auto big = Post(Url("/big"), "");
  // The odd 5 bytes past 3 MiB would show a reply cut at a block boundary.
  EXPECT_EQ(big.body.size(), 3u * 1024 * 1024 + 5);
}

TEST_F(HttpPostTest, TheTimeOutBoundsTheWholeTransferAndRedirectsAreNotFollowed) {
  // The limit of 300 ms runs out well before the handler's 800 ms sleep ends.
  const auto slow = Post(Url("/slow"), "", 0.3);
  EXPECT_FALSE(slow.completed);
  EXPECT_FALSE(slow.error.empty());
  const auto moved = Post(Url("/moved"), "token=secret");
  EXPECT_TRUE(moved.completed);
  EXPECT_EQ(moved.statusCode, 302) << "the form stays with the address asked for";
  const auto refused = Post("http://game.example/apix/utc", "");
  EXPECT_FALSE(refused.completed);
  EXPECT_NE(refused.error.find("refused"), std::string::npos);
}

}  // namespace
