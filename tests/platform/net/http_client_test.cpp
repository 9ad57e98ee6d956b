/*
 * Drives net::HttpClient against a server on the same machine and records what reaches the main
 * thread. A worker carries the transfer; fragments, progress and the final response wait until
 * frames are run, so the tests decide when callbacks can happen by pumping or not pumping. The
 * cases cover streaming, time-outs, the bounded queue, writing straight to a file, refused
 * addresses, and ending a request by abort, destruction or engine shutdown. Time-outs are
 * process-wide settings, which the fixture resets after each test. The last test checks the
 * address rule by itself.
 */
#include "platform/net/http_client.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/net/http_settings.h"
#include "platform/net/url_policy.h"
#include "support/engine_fixture.h"
#include "support/loopback_server.h"
#include "support/temp_dir.h"

namespace {

using net::HttpResult;

// Each byte depends on its position, and the i / 7 part stretches the repeat from 256 to 1792
// bytes. As 1 MiB is no multiple of 1792, two swapped fragments of that size would not compare
// equal.
std::string Pattern(size_t size) {
  std::string s(size, '\0');
  for (size_t i = 0; i < size; ++i) s[i] = static_cast<char>((i * 131 + i / 7) & 0xff);
  return s;
}

// What one request delivered, as seen on the main thread.
struct Seen {
  std::vector<size_t> fragmentSizes;
  std::string body;
  // Bytes received so far and the total length, with -1 for a total that is not known.
  std::vector<std::pair<uint64_t, int64_t>> progress;
  // Stays empty until the final callback runs, which is how tests tell that a request has not
  // reported its end.
  std::optional<net::HttpResponse> done;
  bool offMainThread = false;
};

class HttpClientTest : public testing_support::EngineTest {
 protected:
  testing_support::LoopbackServer server;
  // Taken when the fixture is constructed, on the thread that also runs the test body.
  std::thread::id mainThread = std::this_thread::get_id();

  void TearDown() override {
    // The settings outlive the test, so the short time-outs some tests choose would otherwise
    // reach the next one.
    net::SetHttpSettings({});
    EngineTest::TearDown();
  }

  // The callbacks hold a reference to seen, which therefore has to outlive the request. Tests
  // declare seen first, so the returned handle is destroyed before it.
  std::unique_ptr<net::HttpRequest> Get(const std::string& url, Seen& seen) {
    // The flag is combined with |=, so a single call on a wrong thread stays visible after later
    // correct ones.
    auto check = [this, &seen] { seen.offMainThread |= std::this_thread::get_id() != mainThread; };
    return net::HttpClient::Current().Get(net::HttpGet{
        url,
        [&seen, check](std::vector<uint8_t> f) {
          check();
          seen.fragmentSizes.push_back(f.size());
          seen.body.append(f.begin(), f.end());
        },
        [&seen, check](uint64_t d, int64_t l) {
          check();
          seen.progress.emplace_back(d, l);
        },
        [&seen, check](const net::HttpResponse& r) {
          check();
          seen.done = r;
        },
    });
  }

  // Runs frames until the final callback has set done. The result is false if it did not come, so
  // callers assert it before they look into done.
  bool Finish(Seen& seen) {
    return testing_support::PumpUntil(driver(), [&seen] { return seen.done.has_value(); });
  }
};

TEST_F(HttpClientTest, StreamsTheBodyInOrderInFragmentsOfAtMostOneMebibyteOnTheMainThread) {
  const std::string body = Pattern(2 * net::HttpClient::kFragmentBytes + 12345);
  server.Set("/big.bin", {.body = body});
  Seen seen;
  auto request = Get(server.Url("/big.bin"), seen);
  ASSERT_TRUE(Finish(seen));
  EXPECT_FALSE(seen.offMainThread);
  EXPECT_EQ(seen.done->result, HttpResult::Completed);
  EXPECT_EQ(seen.done->statusCode, 200);
  EXPECT_TRUE(seen.done->IsSuccess());
  // Compared inside EXPECT_TRUE so that a failure does not print megabytes of body.
  EXPECT_TRUE(seen.body == body) << "body differs";
  ASSERT_EQ(seen.fragmentSizes.size(), 3u);
  EXPECT_EQ(seen.fragmentSizes[0], net::HttpClient::kFragmentBytes);
  EXPECT_EQ(seen.fragmentSizes[1], net::HttpClient::kFragmentBytes);
  EXPECT_EQ(seen.fragmentSizes[2], 12345u);
  ASSERT_FALSE(seen.progress.empty());
  EXPECT_EQ(seen.progress.back(), std::make_pair(uint64_t(body.size()), int64_t(body.size())));
  // Progress may repeat a value but must not go back.
  for (size_t i = 1; i < seen.progress.size(); ++i) EXPECT_LE(seen.progress[i - 1].first, seen.progress[i].first);
  EXPECT_TRUE(request->isDone());
}

TEST_F(HttpClientTest, AReplyWithoutLengthReportsTheLengthAsUnknown) {
  server.Set("/chunked", {.body = Pattern(300000), .unknownLength = true});
  Seen seen;
  auto request = Get(server.Url("/chunked"), seen);
  ASSERT_TRUE(Finish(seen));
  EXPECT_TRUE(seen.done->IsSuccess());
  EXPECT_EQ(seen.body.size(), 300000u);
  for (const auto& p : seen.progress) EXPECT_EQ(p.second, -1);
}

TEST_F(HttpClientTest, FailuresEndInTheirFinalState) {
  struct Case {
    const char* name;
    testing_support::Route route;
    HttpResult result;
    long status;
  };
  const std::string body = Pattern(200000);
  // An error page is still a completed transfer; IsSuccess is what turns false. The cut body keeps
  // status 200 because the headers had already arrived, while the stalled reply ends before any
  // status and reports 0.
  const Case cases[] = {
      {"error page", {.status = 404, .body = "missing"}, HttpResult::Completed, 404},
      {"server error", {.status = 500, .body = "oops"}, HttpResult::Completed, 500},
      {"cut half-way", {.body = body, .cutAt = 100000}, HttpResult::Error, 200},
      {"stalled", {.body = "late", .delaySeconds = 5}, HttpResult::Timeout, 0},
  };
  // The stall limit of 0.3 seconds is far below the 5 seconds the stalled route waits, so the
  // limit ends that request and not the reply.
  net::SetHttpSettings({.connectTimeoutSeconds = 5, .stallTimeoutSeconds = 0.3});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string path = std::string("/") + c.name;
    // The case names serve as paths, and blanks do not belong in one: "error page" becomes
    // "/error-page".
    std::replace(path.begin(), path.end(), ' ', '-');
    server.Set(path, c.route);
    Seen seen;
    auto request = Get(server.Url(path), seen);
    ASSERT_TRUE(Finish(seen));
    EXPECT_EQ(seen.done->result, c.result) << net::HttpResultName(seen.done->result) << " " << seen.done->error;
    EXPECT_EQ(seen.done->statusCode, c.status);
    EXPECT_FALSE(seen.done->IsSuccess());
    EXPECT_EQ(seen.done->error.empty(), c.result == HttpResult::Completed);
  }
}

// Files after the first reuse the kept-alive connection, which reports no
// connect time of its own: a stall there ends after the stall time-out too.
TEST_F(HttpClientTest, AStallOnAReusedConnectionEndsAfterTheStallTimeOut) {
  net::SetHttpSettings({.connectTimeoutSeconds = 5, .stallTimeoutSeconds = 0.3});
  const std::string body = Pattern(200000);
  server.Set("/first.bin", {.body = body});
  server.Set("/second.bin", {.body = body, .stallAt = 50000});
  server.Set("/third.bin", {.body = "late", .delaySeconds = 30});
  // The second file stops after 50,000 of its 200,000 bytes and the third before its first byte,
  // so both kinds of stall are covered. Fetching the first file again in between shows that a
  // time-out does not spoil the requests after it.
  for (const char* path : {"/first.bin", "/second.bin", "/first.bin", "/third.bin"}) {
    SCOPED_TRACE(path);
    Seen seen;
    auto request = Get(server.Url(path), seen);
    ASSERT_TRUE(Finish(seen));
    if (std::string(path) == "/first.bin") {
      EXPECT_TRUE(seen.done->IsSuccess());
    } else {
      EXPECT_EQ(seen.done->result, HttpResult::Timeout) << net::HttpResultName(seen.done->result);
    }
  }
}

// While no frame runs, at most a few fragments wait for the main thread: the
// transfer pauses instead of piling the body up in memory, and pausing is
// no stall.
TEST_F(HttpClientTest, FragmentsWaitingForTheMainThreadAreBoundedAndTheTransferResumes) {
  net::SetHttpSettings({.connectTimeoutSeconds = 5, .stallTimeoutSeconds = 0.3});
  // Twelve full fragments and one of 7 bytes, more than may wait at once.
  const std::string body = Pattern(12 * net::HttpClient::kFragmentBytes + 7);
  server.Set("/big.bin", {.body = body});
  Seen seen;
  auto request = Get(server.Url("/big.bin"), seen);
  // More than twice the stall limit, so a pause wrongly counted as a stall would end the transfer
  // with a time-out.
  std::this_thread::sleep_for(std::chrono::milliseconds(800));  // no frames meanwhile
  Step();
  // One frame can hand over no more than was queued while no frames ran.
  EXPECT_LE(seen.fragmentSizes.size(), static_cast<size_t>(net::HttpClient::kQueuedFragments));
  EXPECT_GE(seen.fragmentSizes.size(), 1u);
  ASSERT_TRUE(Finish(seen));
  EXPECT_TRUE(seen.done->IsSuccess()) << seen.done->error;
  EXPECT_TRUE(seen.body == body) << "body differs";
}

// A body written to a file goes there on the worker, frames or not.
TEST_F(HttpClientTest, ABodyToAFileIsWrittenWithoutTheMainThread) {
  testing_support::TempDir dir;
  const std::string body = Pattern(3 * net::HttpClient::kFragmentBytes + 5);
  server.Set("/big.bin", {.body = body, .contentType = "application/zip"});
  Seen seen;
  // There are no fragment or progress callbacks here; the body goes to toFile and the final
  // response is the one thing delivered.
  net::HttpGet get{server.Url("/big.bin"), nullptr, nullptr, [&seen](const net::HttpResponse& r) { seen.done = r; }};
  get.toFile = dir.path() / "big.bin";
  auto request = net::HttpClient::Current().Get(std::move(get));
  const auto bound = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  std::error_code ec;
  // The overload with an error code returns the largest possible value while the file does not
  // exist, instead of throwing, so the loop goes on waiting. The bound ends it if the file never
  // gets complete.
  while (std::filesystem::file_size(dir.path() / "big.bin", ec) != body.size() &&
         std::chrono::steady_clock::now() < bound)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  EXPECT_EQ(std::filesystem::file_size(dir.path() / "big.bin", ec), body.size()) << "written before any frame";
  // The file is complete, but the final callback still waits for a frame.
  EXPECT_FALSE(seen.done.has_value());
  ASSERT_TRUE(Finish(seen));
  EXPECT_TRUE(seen.done->IsSuccess());
  EXPECT_EQ(seen.done->contentType, "application/zip");

  Seen unwritable;
  net::HttpGet nowhere{server.Url("/big.bin"), nullptr, nullptr,
                       [&unwritable](const net::HttpResponse& r) { unwritable.done = r; }};
  // The parent folder does not exist, so opening the file must fail and the request ends with an
  // error naming the file.
  nowhere.toFile = dir.path() / "missing folder" / "big.bin";
  auto failing = net::HttpClient::Current().Get(std::move(nowhere));
  ASSERT_TRUE(Finish(unwritable));
  EXPECT_EQ(unwritable.done->result, HttpResult::Error);
  EXPECT_NE(unwritable.done->error.find("cannot write big.bin"), std::string::npos) << unwritable.done->error;
}

TEST_F(HttpClientTest, AClosedPortIsAnError) {
  int closedPort;
  {
    // The server is destroyed at the end of this block, which leaves a port number that was just
    // in use and has no listener now.
    testing_support::LoopbackServer gone;
    closedPort = gone.port();
  }
  Seen seen;
  auto request = Get("http://127.0.0.1:" + std::to_string(closedPort) + "/x", seen);
  ASSERT_TRUE(Finish(seen));
  EXPECT_EQ(seen.done->result, HttpResult::Error);
  EXPECT_EQ(seen.done->statusCode, 0);
}

TEST_F(HttpClientTest, PlainHttpOutsideLoopbackIsRefusedWithoutAnyTransfer) {
  Seen seen;
  auto request = Get("http://content.invalid/hotel2.zip", seen);
  // The refusal happens before any transfer starts, yet it is reported through the usual final
  // callback once frames run. The .invalid ending is reserved and belongs to no real host.
  EXPECT_EQ(net::HttpClient::Current().activeTransfers(), 0u);
  ASSERT_TRUE(Finish(seen));
  EXPECT_EQ(seen.done->result, HttpResult::Error);
  EXPECT_NE(seen.done->error.find("https"), std::string::npos);
  EXPECT_TRUE(log().Contains("HTTP request refused"));
}

TEST_F(HttpClientTest, NoCallbackRunsAfterAbortAndTheTransferEnds) {
  server.Set("/slow", {.body = "late", .delaySeconds = 10});
  Seen seen;
  auto request = Get(server.Url("/slow"), seen);
  RunFrames(3);
  request->Abort();
  // The handle counts as done at once, while the transfer itself may take some frames to wind
  // down. The server would answer after 10 seconds, so the abort must be what ends it.
  EXPECT_TRUE(request->isDone());
  ASSERT_TRUE(testing_support::PumpUntil(driver(), [] { return net::HttpClient::Current().activeTransfers() == 0; }));
  RunFrames(3);
  EXPECT_FALSE(seen.done.has_value());
  EXPECT_TRUE(seen.fragmentSizes.empty());
}

TEST_F(HttpClientTest, DestroyingTheRequestAbortsIt) {
  server.Set("/slow", {.body = "late", .delaySeconds = 10});
  Seen seen;
  // The returned handle is a temporary that dies at the end of this statement, with the transfer
  // just begun.
  Get(server.Url("/slow"), seen);  // the handle is dropped at once
  ASSERT_TRUE(testing_support::PumpUntil(driver(), [] { return net::HttpClient::Current().activeTransfers() == 0; }));
  EXPECT_FALSE(seen.done.has_value());
}

TEST_F(HttpClientTest, EndingTheEngineWithATransferInFlightRunsNoCallback) {
  server.Set("/slow", {.body = "late", .delaySeconds = 10});
  Seen seen;
  auto request = Get(server.Url("/slow"), seen);
  RunFrames(2);
  // The engine ends while the handle is still held. Releasing the handle afterwards must work
  // without an engine and must not run the final callback either.
  ShutDown();
  request.reset();
  EXPECT_FALSE(seen.done.has_value());
}

TEST(UrlPolicyTest, HttpsEverywhereAndPlainHttpOnlyToLoopback) {
  struct Case {
    const char* url;
    bool allowed;
  };
  // The host is judged as a whole: names that merely begin with a loopback address or with
  // localhost are refused over plain HTTP. The whole 127 block counts as loopback, 128 lies just
  // outside it, and letter case is ignored. Other schemes are refused even for a loopback host.
  const Case cases[] = {
      {"https://cdn.example.com/hotel2.zip", true},
      {"https://10.0.0.1/x", true},
      {"http://127.0.0.1:8765/hotels/hotel2.zip", true},
      {"http://127.9.8.7/x", true},
      {"http://localhost:8765/x", true},
      {"http://LOCALHOST/x", true},
      {"http://[::1]:8765/x", true},
      {"http://example.com/x", false},
      {"http://10.0.0.1/x", false},
      {"http://128.0.0.1/x", false},
      {"http://127.0.0.1.example.com/x", false},
      {"http://localhost.example.com/x", false},
      {"http://[::2]/x", false},
      {"ftp://127.0.0.1/x", false},
      {"file:///etc/passwd", false},
      {"", false},
      {"not an address", false},
  };
  for (const Case& c : cases) EXPECT_EQ(net::IsAllowedUrl(c.url), c.allowed) << c.url;
}

}  // namespace
