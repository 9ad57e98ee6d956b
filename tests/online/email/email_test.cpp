// The mailbox: the new-mail flag, the automatic force-set mail, and the
// popup's list, detail pane, deadline, claim and confirm.

#include <gtest/gtest.h>

#include "foundation/data/data_manager.h"
#include "foundation/events/app_events.h"
#include "foundation/utils/date_time_utils.h"
#include "foundation/utils/time_utils.h"
#include "online/email/email_controller.h"
#include "online/email/email_detail_controller.h"
#include "online/email/email_item.h"
#include "online/email/email_manager.h"
#include "online/online_test_support.h"
#include "screens/popups/popup_manager.h"
#include "screens/popups/ui_constants.h"
#include "screens/rewards/ui_game_reward.h"

namespace {

using online_test::Ok;
using online_test::Refused;
using services::FakeFormPostTransport;

// One mail as the list reply carries it. The gift is passed as text and so becomes JSON inside a
// string; an empty expire stands for a mail without a deadline.
json::Value MailJson(int id, int type, const std::string& gift, const std::string& expire = "") {
  json::Value m = json::Value::object();
  m["id"] = id;
  m["title"] = "Mail " + std::to_string(id);
  m["content"] = "Body " + std::to_string(id);
  m["time_send"] = "2024/01/02 03:04:05";
  m["sent_by"] = "Team";
  m["expire_time"] = expire;
  m["email_type"] = type;
  m["gift"] = gift;
  return m;
}

// Keeps the given order, which the tests rely on when they index emailItems or expect the first
// mail to be the one shown.
std::string List(std::initializer_list<json::Value> mails) {
  json::Value list = json::Value::array();
  for (const json::Value& m : mails) list.push_back(m);
  return Ok(list);
}

// A deadline as text, counted from the stable server time; negative seconds give one that has
// already passed.
std::string InSeconds(double seconds) {
  return DateTimeUtils::ToExactText(TimeUtils::GetStableServerTime().AddSeconds(seconds));
}

class EmailTest : public online_test::OnlineTest {
 protected:
  EmailTest() {
    DataManager::Get();
    Step();
  }
  // The popup is opened first because the list request it answers comes from opening it; the frame
  // afterwards lets the rows and the detail pane settle. Returns null, after a failed check, when
  // the popup is not in the pool.
  EmailController* Open(const std::string& list) {
    PopupManager::Instance()->OpenPopup(UIConstants::UIEmail);
    auto it = PopupManager::Instance()->uiPool.find(UIConstants::UIEmail);
    EXPECT_NE(it, PopupManager::Instance()->uiPool.end());
    AnswerOk("email_user_get", list);
    Step();
    return it == PopupManager::Instance()->uiPool.end() ? nullptr : dynamic_cast<EmailController*>(it->second.get());
  }
  // A missing object counts as hidden, and so does an active one below a hidden parent.
  static bool Shown(EmailController* popup, const std::string& path) {
    engine::Object* o = popup->gameObject()->Find(path);
    return o && o->activeInHierarchy();
  }
  // The gift pane's switches compared as one value, so a test that expects one button also notices
  // another that should have gone. The order in the braces is claim, claimed, expired, deadline.
  struct Pane {
    bool claim, claimed, expired, deadline;
    friend bool operator==(const Pane&, const Pane&) = default;
  };
  static Pane GiftPane(EmailController* p) {
    return {Shown(p, "Root/Detail/Gift/BtnClaim"), Shown(p, "Root/Detail/Gift/BtnClaimed"),
            Shown(p, "Root/Detail/Gift/BtnExpired"), Shown(p, "Root/Detail/Gift/Expiry")};
  }
  static bool Tap(EmailController* p, const std::string& path) {
    engine::Object* o = p->gameObject()->Find(path);
    return o && o->GetComponent<engine::Button>()->Click();
  }
  // Counts children by their own active flag, so it leaves out inactive rows and does not depend
  // on whether the parent is visible.
  static int Rows(EmailController* p, const std::string& path) {
    int n = 0;
    engine::Object* parent = p->gameObject()->Find(path);
    for (size_t i = 0; i < parent->childCount(); ++i)
      if (parent->GetChild(i)->activeSelf()) ++n;
    return n;
  }
};

TEST_F(EmailTest, TheGiftPaneFollowsTheDeadlineAndTheClaims) {
  struct Case {
    const char* name;
    std::string expire;
    Pane pane;
  };
  // An empty deadline sets no limit, but one that cannot be read is treated like one that has
  // passed: the claim button gives way to the expired one.
  const Case cases[] = {
      {"no deadline", "", {true, false, false, false}},
      {"deadline ahead", InSeconds(3600), {true, false, false, true}},
      {"deadline past", InSeconds(-10), {false, false, true, false}},
      {"deadline unreadable", "soon", {false, false, true, false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EmailController* popup = Open(List({MailJson(1, 1, R"([{"type":1,"number":5}])", c.expire)}));
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(GiftPane(popup), c.pane);
    if (c.pane.deadline) {
      // A result of 0 from this rfind means the text starts with the prefix; the time left after
      // it keeps changing and is not compared.
      EXPECT_EQ(popup->emailDetail->txtExpiredTimer->text.rfind("Expires in ", 0), 0u);
    }
    // Closing the popup and stepping a frame makes the next row open its own popup with its own
    // list.
    PopupManager::Instance()->CloseAllPopups();
    Step();
  }
}

TEST_F(EmailTest, ADeadlinePassingWhileShownSwitchesToExpiredAndAClaimedGiftStaysClaimed) {
  // The first deadline of 1.5 seconds runs out within the 2.2 below, while the second mail's 30
  // leaves time to claim it. The later 31 seconds take that one past its deadline too.
  EmailController* popup = Open(List({MailJson(1, 1, R"([{"type":1,"number":5}])", InSeconds(1.5)),
                                      MailJson(2, 1, R"([{"type":1,"number":7}])", InSeconds(30))}));
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(GiftPane(popup), (Pane{true, false, false, true}));
  RunFor(2.2);
  EXPECT_EQ(GiftPane(popup), (Pane{false, false, true, false}));

  // The second mail: claimed, then its deadline passes; it shows Claimed.
  ASSERT_TRUE(popup->emailItems.at(1)->btnSelect->Click());
  // Read before the tap, so the check compares the difference: the second mail's 7 gems and not
  // the first mail's 5.
  const int gems = DataManager::Get()->GetGem();
  ASSERT_TRUE(Tap(popup, "Root/Detail/Gift/BtnClaim"));
  AnswerOk("email_user_claim_gift", Ok());
  EXPECT_EQ(DataManager::Get()->GetGem(), gems + 7) << "the reward box credits at once";
  EXPECT_NE(engine::FindObjectOfType<UIGameReward>(), nullptr);
  EXPECT_EQ(GiftPane(popup), (Pane{false, true, false, false}));
  RunFor(31);
  EXPECT_EQ(GiftPane(popup), (Pane{false, true, false, false}));
}

TEST_F(EmailTest, AClaimThatFailsShowsTheErrorAndGrantsNothing) {
  // A refusal and a missing reply must end alike: no gems, a message box, and the claim button
  // still there for another try.
  for (bool refused : {true, false}) {
    SCOPED_TRACE(refused ? "refused" : "no reply");
    EmailController* popup = Open(List({MailJson(1, 1, R"([{"type":1,"number":5}])")}));
    const int gems = DataManager::Get()->GetGem();
    ASSERT_TRUE(Tap(popup, "Root/Detail/Gift/BtnClaim"));
    Answer("email_user_claim_gift", refused ? FakeFormPostTransport::Ok(Refused()) : FakeFormPostTransport::Failure());
    EXPECT_EQ(DataManager::Get()->GetGem(), gems);
    EXPECT_TRUE(PopupManager::Instance()->IsActivePopup(UIConstants::UIMsgBox));
    EXPECT_EQ(GiftPane(popup), (Pane{true, false, false, false}));
    PopupManager::Instance()->CloseAllPopups();
    Step();
  }
  Offline();
  EmailController* popup = Open(List({MailJson(1, 1, R"([{"type":1,"number":5}])")}));
  // Counted after the popup has opened, so an unchanged number below means that the tap itself
  // sent nothing.
  const size_t posts = server().posts().size();
  ASSERT_TRUE(Tap(popup, "Root/Detail/Gift/BtnClaim"));
  EXPECT_EQ(server().posts().size(), posts) << "offline: the no-internet box only";
  EXPECT_TRUE(PopupManager::Instance()->IsActivePopup(UIConstants::UIMsgBox));
}

TEST_F(EmailTest, RewardRowsShowGiftsAboveZeroAndEveryForcedValue) {
  // Both mails contain an entry of zero. A gift leaves it out and shows one row; a force-set mail
  // sets values rather than adding them, so its zero matters and both rows appear.
  EmailController* popup = Open(List({MailJson(1, 1, R"([{"type":2,"number":0},{"type":1,"number":5}])"),
                                      MailJson(2, 3, R"({"reward":[{"type":2,"number":0},{"type":0,"number":9}]})")}));
  ASSERT_NE(popup, nullptr);
  Step();
  EXPECT_EQ(Rows(popup, "Root/Detail/Gift/Rewards/Content"), 1);
  ASSERT_TRUE(popup->emailItems.at(1)->btnSelect->Click());
  Step();
  EXPECT_EQ(Rows(popup, "Root/Detail/Gift/Rewards/Content"), 2);
  // The first row is the zero entry, as rows follow the order in the mail.
  engine::Object* first = popup->gameObject()->Find("Root/Detail/Gift/Rewards/Content")->GetChild(0);
  EXPECT_EQ(first->Find("Number")->GetComponent<engine::Text>()->text, "x0");
  EXPECT_TRUE(Shown(popup, "Root/Detail/BtnConfirm"));
  EXPECT_FALSE(Shown(popup, "Root/Detail/Gift/BtnClaim"));
}

TEST_F(EmailTest, ReadingAMailReportsItOncePerPopupAndListsWithoutForceSetShowNoMail) {
  // Kinds 0 and 2 use the Normal and the Important pane. The first mail is shown without a tap,
  // and that already counts as reading it.
  EmailController* popup = Open(List({MailJson(1, 0, ""), MailJson(2, 2, "")}));
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(Rows(popup, "Root/List/Content"), 2);
  EXPECT_TRUE(Shown(popup, "Root/Detail/Normal"));
  EXPECT_EQ(popup->emailDetail->txtContentNormal->text, "Body 1");
  AnswerOk("email_user_read", Ok());
  // An accepted read report is followed by a new check for mail, which is why that is the last
  // request here.
  EXPECT_EQ(Protocol(server().posts().size() - 1), "email_user_check_has_mail");
  ASSERT_TRUE(popup->emailItems.at(1)->btnSelect->Click());
  EXPECT_TRUE(Shown(popup, "Root/Detail/Important"));
  // Going back to the first mail must not report it again. The loop below gathers the ids of the
  // read reports in the order they were sent.
  ASSERT_TRUE(popup->emailItems.at(0)->btnSelect->Click());
  std::vector<std::string> reads;
  for (size_t i = 0; i < server().posts().size(); ++i)
    if (Protocol(i) == "email_user_read") reads.push_back(Field(i, "email_id"));
  EXPECT_EQ(reads, (std::vector<std::string>{"1", "2"})) << "mail 1 was reported already";
  PopupManager::Instance()->CloseAllPopups();
  Step();

  // Mails of kind 4 are kept out of the list, so a reply with nothing else looks like an empty
  // mailbox.
  popup = Open(List({MailJson(3, 4, "{}"), MailJson(4, 4, "{}")}));
  EXPECT_EQ(Rows(popup, "Root/List/Content"), 0);
  EXPECT_TRUE(Shown(popup, "Root/Detail/NoEmail"));
}

TEST_F(EmailTest, TheNewMailFlagFollowsSuccessfulChecksAndEveryOutcomeAnnouncesIt) {
  // Created before the first check so that it sees all three outcomes: an accepted reply, a
  // refusal and no reply at all.
  online_test::EventCounter<EmailUpdateEvent> updates;
  json::Value two = json::Value::object();
  two["has_email"] = 2;
  EmailManager::CheckHasNewMail();
  AnswerOk("email_user_check_has_mail", Ok(two));
  EXPECT_TRUE(EmailManager::HasNewEmail());
  EmailManager::CheckHasNewMail();
  AnswerOk("email_user_check_has_mail", Refused());
  EXPECT_TRUE(EmailManager::HasNewEmail()) << "a refusal keeps the flag";
  EmailManager::CheckHasNewMail();
  Answer("email_user_check_has_mail", FakeFormPostTransport::Failure());
  EXPECT_EQ(updates.events.size(), 3u);
}

TEST_F(EmailTest, ForceSetMailWithoutConfirmationIsAppliedOncePerMailEvenWhenTheServerKeepsListingIt) {
  // The same reply is used for each round, like a server that keeps listing mails already handled.
  // Mail 5 is an ordinary one and must be passed over.
  const std::string both = List({MailJson(5, 0, ""), MailJson(7, 4, R"({"reward":[{"type":1,"number":500}]})"),
                                 MailJson(8, 4, R"({"reward":[{"type":1,"number":600}]})")});
  std::vector<std::string> claimed;
  // One round of fetching. If the last request after the list is not a claim, there was nothing
  // left to apply and the round ends; otherwise the claimed id is noted and the claim accepted.
  auto fetch = [&] {
    EmailManager::FetchNewEmailData();
    AnswerOk("email_user_get", both);
    if (Protocol(server().posts().size() - 1) != "email_user_claim_force_set_success") return;
    claimed.push_back(Field(server().posts().size() - 1, "email_id"));
    AnswerOk("email_user_claim_force_set_success", Ok());
  };
  // Each round handles one mail: the first applies mail 7, the next mail 8. The amount replaces
  // the balance, so 10 gems become 600 and not 610.
  fetch();
  EXPECT_EQ(DataManager::Get()->GetGem(), 500);
  DataManager::Get()->currency.SetGems(10);  // played on
  fetch();
  EXPECT_EQ(DataManager::Get()->GetGem(), 600);
  // Both mails are done by now, so two more rounds must leave these 20 gems alone.
  DataManager::Get()->currency.SetGems(20);
  fetch();
  fetch();
  EXPECT_EQ(DataManager::Get()->GetGem(), 20);
  EXPECT_EQ(claimed, (std::vector<std::string>{"7", "8"}));

  Offline();
  const size_t posts = server().posts().size();
  EmailManager::FetchNewEmailData();
  EXPECT_EQ(server().posts().size(), posts);
}

TEST_F(EmailTest, AFailedAutomaticClaimAppliesNothingAndIsTriedAgain) {
  const std::string list = List({MailJson(7, 4, R"({"reward":[{"type":1,"number":500}]})")});
  EmailManager::FetchNewEmailData();
  AnswerOk("email_user_get", list);
  // The refusal comes before anything is applied, so the gems stay 0. Mail 7 must not be
  // remembered as done either, or the second fetch would skip it.
  AnswerOk("email_user_claim_force_set_success", Refused());
  EXPECT_EQ(DataManager::Get()->GetGem(), 0);
  EmailManager::FetchNewEmailData();
  AnswerOk("email_user_get", list);
  AnswerOk("email_user_claim_force_set_success", Ok());
  EXPECT_EQ(DataManager::Get()->GetGem(), 500);
}

TEST_F(EmailTest, ConfirmingAForceSetMailAppliesItClosesThePopupsAndReportsIt) {
  EmailController* popup = Open(
      List({MailJson(9, 3, R"({"reward":[{"type":1,"number":250}],"res":[{"id":1,"level":4,"unlock_state":1}]})")}));
  ASSERT_NE(popup, nullptr);
  ASSERT_TRUE(Tap(popup, "Root/Detail/BtnConfirm"));
  // The tap on confirm first opens a message box; the claim is sent after its Yes button.
  auto box = PopupManager::Instance()->uiPool.find(UIConstants::UIMsgBox);
  ASSERT_NE(box, PopupManager::Instance()->uiPool.end());
  ASSERT_TRUE(box->second->gameObject()->Find("Root/Buttons/BtnYes")->GetComponent<engine::Button>()->Click());
  // Two requests are involved: accepting this one applies the gems and the hotel state and closes
  // the popups, and the success report with the mail's id then goes out as the last request.
  AnswerOk("email_user_claim_force_set", Ok());
  EXPECT_EQ(DataManager::Get()->GetGem(), 250);
  EXPECT_EQ(DataManager::Get()->GetDataHotel(1)->Level(), 4);
  EXPECT_EQ(PopupManager::Instance()->uiPool.count(UIConstants::UIEmail), 0u);
  EXPECT_EQ(Protocol(server().posts().size() - 1), "email_user_claim_force_set_success");
  EXPECT_EQ(Field(server().posts().size() - 1, "email_id"), "9");
}

}  // namespace
