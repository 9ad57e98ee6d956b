// The request routine against the stand-in server over loopback HTTP: what
// counts as a usable reply and what reaches onFailed.

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>

#include "online/api/api_base.h"
#include "online/api/api_extensions.h"
#include "online/game_server_fixture.h"
#include "online/online_test_support.h"
#include "support/loopback_server.h"

namespace {

// What one send produced: reply is set by the success callback, failure by the other one, and
// calls counts both. A value of 1 therefore means that one callback ran, once.
struct Outcome {
  std::shared_ptr<APIResultBase> reply;
  std::optional<std::pair<int64_t, std::string>> failure;
  int calls = 0;
};

class ApiTransportTest : public online_test::OnlineTest {
 protected:
  void SetUp() override { local.Use(); }

  // Sends a mail read on the request host and waits for its outcome.
  Outcome Send(const APIBase& request, std::function<void()> inSuccess = nullptr) {
    // Shared because both callbacks hold a copy: if the wait below times out, a callback that
    // arrives later still writes to live memory and not to a dead stack frame.
    auto out = std::make_shared<Outcome>();
    APIHandler::Instance()->SendPost(
        request,
        [out, inSuccess](std::shared_ptr<APIResultBase> r) {
          // The counter and the reply are set before inSuccess runs, so an exception thrown there
          // still leaves both recorded.
          ++out->calls;
          out->reply = std::move(r);
          if (inSuccess) inSuccess();
        },
        [out](int64_t code, const std::string& error) {
          ++out->calls;
          out->failure.emplace(code, error);
        });
    EXPECT_TRUE(testing_support::PumpUntil(
        driver(), [out] { return out->calls > 0; }, 15));
    // Gives a second, unwanted callback three more frames to arrive before the outcome is copied;
    // the checks for calls == 1 depend on this.
    RunFrames(3);
    return *out;
  }

  online_test::LocalGameServer local;
};

TEST_F(ApiTransportTest, UsableBodiesGoToOnSuccessEverythingElseToOnFailed) {
  struct Case {
    const char* name;
    game_server::Fault fault;
    bool success;    // onSuccess ran
    bool accepted;   // ...with status "0"
    int64_t code;    // onFailed's code
    bool errorText;  // onFailed's error text is not empty
  };
  auto fault = [](auto set) {
    game_server::Fault f;
    set(f);
    return f;
  };
  // A refusal and a body that is not JSON still count as replies: onSuccess runs and
  // IsSucessRequest() tells them apart from "0". On failure the code is the HTTP status, so the
  // empty body and the cut connection both give 200 and differ only in the error text.
  const Case cases[] = {
      {"a plain reply", fault([](auto&) {}), true, true, 0, false},
      {"a refusal", fault([](auto& f) { f.status = "1"; }), true, false, 0, false},
      {"not JSON", fault([](auto& f) { f.body = "<html>busy</html>"; }), true, false, 0, false},
      {"data as text", fault([](auto& f) { f.data = json::Value("later"); }), true, true, 0, false},
      {"empty 200", fault([](auto& f) { f.body = ""; }), false, false, 200, false},
      {"500", fault([](auto& f) { f.httpStatus = 500; }), false, false, 500, false},
      {"404", fault([](auto& f) { f.httpStatus = 404; }), false, false, 404, false},
      {"connection cut", fault([](auto& f) { f.dropConnection = true; }), false, false, 200, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Added right before the row's single request; the rows rely on the previous row's fault no
    // longer applying by then.
    local.server().AddFault("event_popup_get", c.fault);
    const Outcome out = Send(APIEventPopupGet());
    EXPECT_EQ(out.calls, 1);
    EXPECT_EQ(out.reply != nullptr, c.success);
    if (out.reply) {
      EXPECT_EQ(out.reply->IsSucessRequest(), c.accepted);
    }
    ASSERT_EQ(out.failure.has_value(), !c.success);
    if (out.failure) {
      EXPECT_EQ(out.failure->first, c.code);
      EXPECT_EQ(!out.failure->second.empty(), c.errorText) << out.failure->second;
    }
  }
}

TEST_F(ApiTransportTest, NoServerAndALateReplyAreTransportFailures) {
  *APIConstants::DEFAULT_TIME_OUT = 1;
  game_server::Fault late;
  // Three seconds against the limit of one set above, so the client gives up first. No status was
  // received, hence code 0 with a text.
  late.delaySeconds = 3;
  local.server().AddFault("event_popup_get", late);
  Outcome out = Send(APIEventPopupGet());
  ASSERT_TRUE(out.failure);
  EXPECT_EQ(out.failure->first, 0);
  EXPECT_FALSE(out.failure->second.empty());

  // With the front stopped the connection itself fails, which must look the same to the caller as
  // the timeout.
  local.http().Stop();
  out = Send(APIEventPopupGet());
  ASSERT_TRUE(out.failure);
  EXPECT_EQ(out.failure->first, 0);
  EXPECT_FALSE(out.failure->second.empty());
}

TEST_F(ApiTransportTest, AnErrorInsideOnSuccessIsLoggedAndOnFailedDoesNotRun) {
  // The exception leaves the success callback after it was counted, so falling back to onFailed
  // would raise calls to 2.
  const Outcome out = Send(APIEventPopupGet(), [] { throw std::runtime_error("handler broke"); });
  EXPECT_EQ(out.calls, 1);
  EXPECT_FALSE(out.failure);
  EXPECT_TRUE(log().Contains("handler broke"));
}

TEST_F(ApiTransportTest, ARequestWhoseHostIsGoneEndsSilently) {
  game_server::Fault late;
  late.delaySeconds = 0.5;
  local.server().AddFault("event_popup_get", late);
  int calls = 0;
  APIHandler::Instance()->SendPost(
      APIEventPopupGet(), [&](std::shared_ptr<APIResultBase>) { ++calls; },
      [&](int64_t, const std::string&) { ++calls; });
  engine::Destroy(APIHandler::Instance()->gameObject());
  RunFrames(2);
  // The condition is never met, so this pumps for the full 1.0, past the 0.5 second delay of the
  // reply. A callback that outlived its host would have been counted by then.
  testing_support::PumpUntil(
      driver(), [] { return false; }, 1.0);
  EXPECT_EQ(calls, 0);
}

class ApiAddressTest : public online_test::OnlineTest {};

TEST_F(ApiAddressTest, AnEmptyProtocolPostsToTheBaseAddressAndTheTimeOutIsReadPerRequest) {
  *APIConstants::API_URL = "https://game.example/apix";
  *APIConstants::DEFAULT_TIME_OUT = 7;
  APIExtensions::SendPostAPI(APIHandler::Instance(), "", net::UrlEncodedForm(), nullptr, nullptr);
  *APIConstants::DEFAULT_TIME_OUT = 2;
  APIExtensions::SendPostAPI(APIHandler::Instance(), "utc", net::UrlEncodedForm(), nullptr, nullptr);
  ASSERT_EQ(server().posts().size(), 2u);
  // An empty protocol adds no slash, while "utc" becomes a path segment after the same base.
  EXPECT_EQ(server().posts()[0].url, "https://game.example/apix");
  EXPECT_EQ(server().posts()[0].timeoutSeconds, 7);
  EXPECT_EQ(server().posts()[1].url, "https://game.example/apix/utc");
  EXPECT_EQ(server().posts()[1].timeoutSeconds, 2);
}

}  // namespace
