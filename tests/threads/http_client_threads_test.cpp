// The HTTP client's worker thread against the main thread: several streamed
// transfers at once, an abort while fragments are in flight, and an engine
// that ends with transfers running. Built and run under ThreadSanitizer too.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/net/http_client.h"
#include "support/engine_fixture.h"
#include "support/loopback_server.h"

namespace {

class HttpClientThreadsTest : public testing_support::EngineTest {
 protected:
  testing_support::LoopbackServer server;
};

TEST_F(HttpClientThreadsTest, ConcurrentTransfersAndAnAbortDeliverOnlyOnTheMainThread) {
  const std::string body(3 * net::HttpClient::kFragmentBytes + 99, 'b');
  server.Set("/big", {.body = body});
  server.Set("/slow", {.body = "late", .delaySeconds = 10});
  const auto mainThread = std::this_thread::get_id();
  struct Result {
    size_t bytes = 0;
    bool done = false;
    bool offMain = false;
  };
  std::vector<Result> results(4);
  std::vector<std::unique_ptr<net::HttpRequest>> requests;
  for (size_t i = 0; i < results.size(); ++i) {
    Result* r = &results[i];
    requests.push_back(net::HttpClient::Current().Get(net::HttpGet{
        server.Url(i == 3 ? "/slow" : "/big"),
        [r, mainThread](std::vector<uint8_t> f) {
          r->offMain |= std::this_thread::get_id() != mainThread;
          r->bytes += f.size();
        },
        nullptr,
        [r, mainThread](const net::HttpResponse&) {
          r->offMain |= std::this_thread::get_id() != mainThread;
          r->done = true;
        },
    }));
  }
  // Abort one big transfer as soon as its first fragment arrived.
  ASSERT_TRUE(testing_support::PumpUntil(driver(), [&] { return results[2].bytes > 0; }));
  requests[2]->Abort();
  ASSERT_TRUE(testing_support::PumpUntil(driver(), [&] { return results[0].done && results[1].done; }));
  EXPECT_EQ(results[0].bytes, body.size());
  EXPECT_EQ(results[1].bytes, body.size());
  EXPECT_FALSE(results[2].done);
  for (const Result& r : results) EXPECT_FALSE(r.offMain);
  ShutDown();  // the slow transfer is still running
  EXPECT_FALSE(results[3].done);
}

}  // namespace
