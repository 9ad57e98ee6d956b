// Mail records from the list reply, and their contents by kind.

#include "online/email/email_data.h"

#include <gtest/gtest.h>

#include "online/api/api_mail_results.h"
#include "support/engine_fixture.h"

namespace {

class EmailDataTest : public testing_support::EngineTest {};

// Fills just the fields that parsing the contents needs. The id 9 is the one the log check for
// "EmailData 9" looks for.
EmailData Mail(int type, const std::string& gift) {
  EmailData m;
  m.id = 9;
  m.email_type = type;
  m.gift = gift;
  return m;
}

TEST_F(EmailDataTest, TheListReplyReadsEveryMailField) {
  // The gift is JSON inside a JSON string, hence the escaped quotes. The field "unknown" must not
  // stop the parse, and the second mail shows that most fields may be missing.
  auto reply = std::dynamic_pointer_cast<APIGetListEmailResult>(APIResultBase::_Parse(
      R"({"status":"0","data":[{"id":3,"title":"Hi","content":"Body","time_send":"2024/01/02 03:04:05",
      "sent_by":"Team","expire_time":"","email_type":1,"is_read":1,"gift":"[{\"type\":1,\"number\":5}]",
      "is_for_all":1,"tracking_location":"x","unknown":7},{"id":4,"email_type":4}]})",
      "email_user_get"));
  ASSERT_EQ(reply->datas.size(), 2u);
  const EmailData& m = reply->datas[0];
  EXPECT_EQ(m.id, 3);
  EXPECT_EQ(m.title, "Hi");
  EXPECT_EQ(m.content, "Body");
  EXPECT_EQ(m.time_send, "2024/01/02 03:04:05");
  EXPECT_EQ(m.sent_by, "Team");
  EXPECT_EQ(m.type(), EMAIL_TYPE::GIFT);
  EXPECT_EQ(m.is_read, 1);
  EXPECT_EQ(m.tracking_location, "x");
  EXPECT_EQ(reply->datas[1].type(), EMAIL_TYPE::FORCESET_NO_CONFIRM);

  log().Clear();
  // An id of the wrong type leaves the list empty and logs a line; the caller still gets a result
  // object and no exception.
  auto broken = std::dynamic_pointer_cast<APIGetListEmailResult>(
      APIResultBase::_Parse(R"({"status":"0","data":[{"id":"three"}]})", "email_user_get"));
  EXPECT_TRUE(broken->datas.empty());
  EXPECT_TRUE(log().Contains("APIGetListEmailResult Parse"));
}

TEST_F(EmailDataTest, ContentsParseByKind) {
  struct Case {
    const char* name;
    int type;
    const char* gift;
    int rewards;  // -1: no list
    int hotels;   // -1: no list
    bool logged;
  };
  // Kinds 0 and 1 hold a bare array of rewards, kinds 3 and 4 an object with "reward" and "res",
  // either of which may be absent. Empty text is accepted silently, whereas valid JSON of the
  // wrong shape is logged just like text that is not JSON.
  const Case cases[] = {
      {"gift array", 1, R"([{"type":0,"number":100,"hotel_id":2},{"type":1,"number":5}])", 2, -1, false},
      {"gift empty text", 1, "", -1, -1, false},
      {"gift not JSON", 1, "gems!", -1, -1, true},
      {"normal with an array", 0, R"([{"type":1,"number":5}])", 1, -1, false},
      {"force-set both", 3, R"({"reward":[{"type":1,"number":0}],"res":[{"id":2,"level":4}]})", 1, 1, false},
      {"force-set rewards only", 4, R"({"reward":[{"type":1,"number":7}]})", 1, -1, false},
      {"force-set hotels only", 4, R"({"res":[{"id":2,"unlock_state":-1}]})", -1, 1, false},
      {"force-set as an array", 3, R"([{"type":1,"number":5}])", -1, -1, true},
      {"force-set not JSON", 4, "oops", -1, -1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    log().Clear();
    EmailData mail = Mail(c.type, c.gift);
    const auto& rewards = mail.ParseRewards();
    // A missing list becomes -1, so it cannot pass for an empty one, which would give 0.
    EXPECT_EQ(rewards ? static_cast<int>(rewards->size()) : -1, c.rewards);
    // Hotel states are asked of force-set mails only; for the other kinds the row's -1 is not
    // checked.
    if (mail.IsForceSet()) {
      const auto& hotels = mail.ParseResDatas();
      EXPECT_EQ(hotels ? static_cast<int>(hotels->size()) : -1, c.hotels);
    }
    EXPECT_EQ(log().Contains("EmailData 9"), c.logged);
  }
}

TEST_F(EmailDataTest, AHotelStateWithoutUnlockStateReadsZero) {
  EmailData mail = Mail(3, R"({"res":[{"id":2,"level":4},{"id":3,"unlock_state":-1,"coin":-1}]})");
  const auto& hotels = mail.ParseResDatas();
  ASSERT_TRUE(hotels);
  // A missing unlock_state has to read 0 and not -1, because -1 is a value that a mail can send,
  // as the second entry does.
  EXPECT_EQ((*hotels)[0].unlock_state, 0);
  EXPECT_EQ((*hotels)[0].level, 4);
  EXPECT_EQ((*hotels)[1].unlock_state, -1);
  EXPECT_EQ((*hotels)[1].coin, -1);
}

}  // namespace
