// The reply envelope and the typed replies: status forms, the kinds of
// "data", typed keys read in order until the first of the wrong kind.

#include <gtest/gtest.h>

#include "online/api/api_login_result.h"
#include "online/api/api_mail_results.h"
#include "online/api/api_push_data_result.h"
#include "online/api/api_tester_device_result.h"
#include "support/engine_fixture.h"

namespace {

// Adds nothing to the engine fixture, whose log() the tests clear and read to see which replies
// were reported.
class ReplyParseTest : public testing_support::EngineTest {};

// Success depends on the status alone, and the status must be exactly 0, as a number or as text:
// "00" fails. The kind of "data" is judged separately, so a failed reply can still carry its
// object and a successful one may carry none.
TEST_F(ReplyParseTest, EnvelopeStatusAndDataKinds) {
  struct Case {
    const char* name;
    const char* body;
    bool success;
    bool object, array;
    // Data that is neither object nor array is logged, null included. A missing "data" key is
    // accepted without a message.
    bool logged;
  };
  const Case cases[] = {
      {"status text 0", R"({"status":"0","data":{}})", true, true, false, false},
      {"status number 0", R"({"status":0,"data":{}})", true, true, false, false},
      {"status two zeros", R"({"status":"00","data":{}})", false, true, false, false},
      {"status word", R"({"status":"ok","data":{}})", false, true, false, false},
      {"status empty", R"({"status":"","data":{}})", false, true, false, false},
      {"no status", R"({"data":{}})", false, true, false, false},
      {"data array", R"({"status":"0","data":[1,2]})", true, false, true, false},
      {"data text", R"({"status":"0","data":"{\"a\":1}"})", true, false, false, true},
      {"data null", R"({"status":"0","data":null})", true, false, false, true},
      {"data number", R"({"status":"0","data":5})", true, false, false, true},
      {"no data", R"({"status":"0"})", true, false, false, false},
      {"not JSON", "<html>oops</html>", false, false, false, true},
      {"JSON but not an object", "[1]", false, false, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A message from an earlier case would otherwise make the check for a quiet case fail.
    log().Clear();
    // Even a body that is not JSON yields a reply object, one that reports failure, so the checks
    // below can read it without a null test.
    auto reply = APIResultBase::_Parse(c.body, "email_user_read");
    EXPECT_EQ(reply->IsSucessRequest(), c.success);
    EXPECT_EQ(reply->dataResponse.has_value(), c.object);
    EXPECT_EQ(reply->dataJArray.has_value(), c.array);
    EXPECT_EQ(log().Contains("APIResultBase Parse"), c.logged);
  }
}

// The match is exact and case-sensitive: "USER_SYNC_DATA" falls back to the plain base class, as
// do the empty name and protocols without a class of their own.
TEST_F(ReplyParseTest, ProtocolsPickTheirReplyClassExactly) {
  struct Case {
    const char* protocol;
    // The typed cases use dynamic_cast. The fallback cases compare typeid instead, because a cast
    // to the base would succeed for each derived reply too and prove nothing.
    bool (*is)(const APIResultBase*);
  };
  const Case cases[] = {
      {"user_login_by_device_id",
       [](const APIResultBase* r) { return dynamic_cast<const APILoginResult*>(r) != nullptr; }},
      {"user_login_by_cloud_username",
       [](const APIResultBase* r) { return dynamic_cast<const APILoginResult*>(r) != nullptr; }},
      {"user_sync_data", [](const APIResultBase* r) { return dynamic_cast<const APIPushDataResult*>(r) != nullptr; }},
      {"utc", [](const APIResultBase* r) { return dynamic_cast<const APITesterDeviceResult*>(r) != nullptr; }},
      {"email_user_get",
       [](const APIResultBase* r) { return dynamic_cast<const APIGetListEmailResult*>(r) != nullptr; }},
      {"email_user_check_has_mail",
       [](const APIResultBase* r) { return dynamic_cast<const APIHasMailResult*>(r) != nullptr; }},
      {"USER_SYNC_DATA", [](const APIResultBase* r) { return typeid(*r) == typeid(APIResultBase); }},
      {"email_user_claim_gift", [](const APIResultBase* r) { return typeid(*r) == typeid(APIResultBase); }},
      {"", [](const APIResultBase* r) { return typeid(*r) == typeid(APIResultBase); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.protocol);
    auto reply = APIResultBase::_Parse(R"({"status":"0","data":{}})", c.protocol);
    EXPECT_TRUE(c.is(reply.get()));
  }
}

TEST_F(ReplyParseTest, LoginKeysAreReadInOrderUntilTheFirstOfTheWrongKind) {
  // Puts the text into the envelope unchanged, so it has to be a complete JSON value. The protocol
  // name selects APILoginResult, which is what makes the cast succeed.
  auto parse = [](const std::string& data) {
    auto r = APIResultBase::_Parse(R"({"status":"0","data":)" + data + "}", "user_login_by_device_id");
    return std::dynamic_pointer_cast<APILoginResult>(r);
  };
  auto full = parse(R"({"user_id":12,"fullname":"Ann","all_data":"{}","need_pull":1,"need_force_push":"1",
    "show_choice_popup":0,"sync_last_time":"t","need_create_new_device":1,"is_first_login_cloud":1,
    "relogin_cloud_as_new":1,"avatar_id":3,"avatar_url":"u","server_time":"2024/03/07 18:05:09","start_version":"1.2"})");
  EXPECT_EQ(full->userId, 12);
  EXPECT_EQ(full->fullName, "Ann");
  EXPECT_EQ(full->allDatas, "{}");
  EXPECT_EQ(full->needPull, 1);
  EXPECT_EQ(full->needForcePush, 1) << "a decimal text reads as an int";
  EXPECT_EQ(full->needCreateNewDeviceId, 1);
  EXPECT_EQ(full->reloginAsNew, 1);
  EXPECT_EQ(full->avatar_id, 3);
  EXPECT_EQ(full->serverTime, *engine::DateTime::FromParts(2024, 3, 7, 18, 5, 9));
  EXPECT_EQ(full->start_version, "1.2");
  // The reply has no ref_code key, so the field stays empty.
  EXPECT_TRUE(full->ref_code.empty());

  // "need_pull" is an object: it and everything after it keep their defaults.
  log().Clear();
  // The keys after need_pull hold valid values of 1 and "9". They are there to show that reading
  // really stops, and not merely that one bad key is skipped.
  auto stopped = parse(R"({"user_id":7,"fullname":"Bo","all_data":"{}","need_pull":{},"need_force_push":1,
    "show_choice_popup":1,"start_version":"9"})");
  EXPECT_EQ(stopped->userId, 7);
  EXPECT_EQ(stopped->fullName, "Bo");
  EXPECT_EQ(stopped->allDatas, "{}");
  EXPECT_EQ(stopped->needPull, 0);
  EXPECT_EQ(stopped->needForcePush, 0);
  EXPECT_EQ(stopped->showChoicePopup, 0);
  EXPECT_FALSE(stopped->start_version.has_value());
  // The status was read from the envelope, so a broken field inside "data" does not turn the reply
  // into a failure.
  EXPECT_TRUE(stopped->IsSucessRequest());
  EXPECT_TRUE(log().Contains("need_pull"));

  struct Wrong {
    const char* data;
    int userId;
  };
  // A text must be a whole number to its last character: "12a" gives 0, not 12, while "-3" is read
  // with its sign. Fractions, null and booleans are refused, and so is 4294967296, which is 2 to
  // the power of 32 and does not fit a 32-bit int.
  const Wrong wrongs[] = {{R"({"user_id":"12a"})", 0}, {R"({"user_id":1.5})", 0},        {R"({"user_id":null})", 0},
                          {R"({"user_id":true})", 0},  {R"({"user_id":4294967296})", 0}, {R"({"user_id":"-3"})", -3}};
  for (const Wrong& w : wrongs) {
    SCOPED_TRACE(w.data);
    EXPECT_EQ(parse(w.data)->userId, w.userId);
  }
}

TEST_F(ReplyParseTest, ALoginReplyWithoutAReadableServerTimeKeepsTheLocalTimeOfTheReply) {
  // The first reply has no time at all. The second has one with the day first, while the readable
  // form starts with the year, as in 2024/03/07 18:05:09.
  for (const char* data : {R"({"user_id":1})", R"({"server_time":"07/03/2024 18:05:09"})"}) {
    SCOPED_TRACE(data);
    // The comparison below is exact, so it relies on the test's clock standing still between this
    // reading and the parse.
    const engine::DateTime before = engine::DeviceClock::LocalNow();
    auto r = std::dynamic_pointer_cast<APILoginResult>(
        APIResultBase::_Parse(std::string(R"({"status":"0","data":)") + data + "}", "user_login_by_device_id"));
    EXPECT_EQ(r->serverTime, before);
  }
}

TEST_F(ReplyParseTest, DataAsTextOrNullLeavesTypedRepliesAtTheirDefaults) {
  // The first value is a JSON text that itself contains JSON. It is not unpacked, so the 1 inside
  // it never reaches showChoicePopup.
  for (const char* data : {R"("{\"show_choice_popup\":1}")", "null"}) {
    SCOPED_TRACE(data);
    auto push = std::dynamic_pointer_cast<APIPushDataResult>(
        APIResultBase::_Parse(std::string(R"({"status":"1","data":)") + data + "}", "user_sync_data"));
    EXPECT_EQ(push->showChoicePopup, 0);
    EXPECT_EQ(push->needReLogin, 0);
  }
  // The status is "1", a failure, and the fields are filled all the same. Callers can therefore
  // read the popup and login flags from a refused push.
  auto push = std::dynamic_pointer_cast<APIPushDataResult>(APIResultBase::_Parse(
      R"({"status":"1","data":{"show_choice_popup":1,"need_relogin":1,"all_data":"{}","last_time_sync":"T"}})",
      "user_sync_data"));
  EXPECT_EQ(push->showChoicePopup, 1);
  EXPECT_EQ(push->needReLogin, 1);
  EXPECT_EQ(push->lastTimeSync, "T");
  // has_email is a count and not a yes-or-no flag, so 3 is kept as 3.
  auto mail = std::dynamic_pointer_cast<APIHasMailResult>(
      APIResultBase::_Parse(R"({"status":"0","data":{"has_email":3}})", "email_user_check_has_mail"));
  EXPECT_EQ(mail->mailCount, 3);
  // An empty object still produces the typed reply, with t at its default.
  auto tester =
      std::dynamic_pointer_cast<APITesterDeviceResult>(APIResultBase::_Parse(R"({"status":0,"data":{}})", "utc"));
  EXPECT_EQ(tester->t, 0);
}

}  // namespace
