// Logging in: the replies of the device and the social login, the retry
// delays, the social linking and logging out.

#include <gtest/gtest.h>

#include "foundation/data/data_manager.h"
#include "foundation/data/data_sync_utils_change_log.h"
#include "foundation/data/preferences_manager.h"
#include "foundation/events/app_events.h"
#include "online/api/api_constants.h"
#include "online/api/api_server_manager.h"
#include "online/login/data_login_utils.h"
#include "online/online_test_support.h"
#include "platform/services/services.h"
#include "screens/popups/message_box_data.h"
#include "screens/popups/popup_manager.h"
#include "screens/popups/ui_constants.h"

namespace {

using online_test::Ok;
using online_test::Refused;
using services::FakeFormPostTransport;

// Fixture for driving the login client one reply at a time. A test starts a login, answers the
// waiting request through the fake server, then reads the outcome from stored preferences, popups,
// events and timers. The helpers treat a scheduled DoSyncData as a running sync and a scheduled
// DoLogin as a retry that is waiting, so neither needs the clock to move.
class LoginTest : public online_test::OnlineTest {
 protected:
  APIServerManager* manager() { return APIServerManager::Instance(); }
  bool Syncing() { return manager()->IsInvoking("DoSyncData"); }
  bool RetryPending() { return manager()->IsInvoking("DoLogin"); }
  bool ChoiceOpen() { return PopupManager::Instance()->IsActivePopup(UIConstants::UIChooseData); }
  static json::Value Data(std::initializer_list<std::pair<const char*, json::Value>> members) {
    json::Value d = json::Value::object();
    for (const auto& [k, v] : members) d[k] = v;
    return d;
  }
};

// One table covers both login kinds. Each row starts from stored user id 3 and gives one reply, so
// a 3 afterwards means the reply's id was not taken over, while 21 or 31 means it was.
TEST_F(LoginTest, LoginRepliesSetTheIdentityFlagsTimersAndEvents) {
  // The progress is JSON inside JSON: the value of cr_i is itself a string holding an object. A
  // pull that applies it shows up as 55 gems, and 0 gems means it was left alone.
  const std::string progress = R"({"cr_i":"{\"pg\":55}"})";
  struct Case {
    const char* name;
    int loginType;
    services::FormPostReply reply;
    int events;        // ServerLoginEvent count
    bool eventResult;  // ...carrying the reply
    bool syncing, retry, choice;
    int userId;  // stored afterwards
    int storedType;
    int allData;                    // SyncAllData afterwards
    int gems;                       // after a pull
    std::vector<std::string> then;  // requests sent after the login's reply
  };
  // The rows to compare: a force push beats a pull in the same reply, leaving gems at 0 and the
  // full push flag at 1. A choice popup holds back the user id and the sync for both kinds, but
  // only the social login still announces its event. Retries are opposite: the device login
  // retries on a failed transport or an empty body and not on a refusal, the social login retries
  // on a refusal and not on a failed transport.
  const Case cases[] = {
      {"device success",
       0,
       FakeFormPostTransport::Ok(Ok(Data({{"user_id", 21}, {"fullname", "Ann"}}))),
       1,
       true,
       true,
       false,
       false,
       21,
       0,
       0,
       0,
       {}},
      {"device success, force push and pull",
       0,
       FakeFormPostTransport::Ok(
           Ok(Data({{"user_id", 21}, {"need_force_push", 1}, {"need_pull", 1}, {"all_data", progress}}))),
       1,
       true,
       true,
       false,
       false,
       21,
       0,
       1,
       0,
       {}},
      {"device success, pull",
       0,
       FakeFormPostTransport::Ok(Ok(Data({{"user_id", 21}, {"need_pull", 1}, {"all_data", progress}}))),
       1,
       true,
       true,
       false,
       false,
       21,
       0,
       0,
       55,
       {}},
      {"device success, choice",
       0,
       FakeFormPostTransport::Ok(Ok(Data({{"user_id", 21}, {"show_choice_popup", 1}, {"all_data", progress}}))),
       0,
       false,
       false,
       false,
       true,
       3,
       0,
       0,
       0,
       {}},
      {"device refused, new device",
       0,
       FakeFormPostTransport::Ok(Refused(Data({{"need_create_new_device", 1}}))),
       0,
       false,
       false,
       false,
       false,
       3,
       0,
       0,
       0,
       {"user_login_by_device_id"}},
      {"device refused", 0, FakeFormPostTransport::Ok(Refused()), 0, false, false, false, false, 3, 0, 0, 0, {}},
      {"device refused, not JSON", 0, FakeFormPostTransport::Ok("busy"), 0, false, false, false, false, 3, 0, 0, 0, {}},
      {"device transport failure", 0, FakeFormPostTransport::Failure(), 0, false, false, true, false, 3, 0, 0, 0, {}},
      {"device empty 200", 0, FakeFormPostTransport::Ok(""), 0, false, false, true, false, 3, 0, 0, 0, {}},
      {"social success",
       1,
       FakeFormPostTransport::Ok(Ok(Data({{"user_id", 31}}))),
       1,
       true,
       true,
       false,
       false,
       31,
       1,
       0,
       0,
       {}},
      {"social success, choice",
       1,
       FakeFormPostTransport::Ok(Ok(Data({{"user_id", 31}, {"show_choice_popup", 1}, {"all_data", progress}}))),
       1,
       true,
       false,
       false,
       true,
       3,
       1,
       0,
       0,
       {}},
      {"social refused, relogin as new",
       1,
       FakeFormPostTransport::Ok(Refused(Data({{"relogin_cloud_as_new", 1}}))),
       0,
       false,
       false,
       false,
       false,
       0,
       1,
       0,
       0,
       {"user_login_by_cloud_username"}},
      {"social refused", 1, FakeFormPostTransport::Ok(Refused()), 0, false, false, true, false, 3, 1, 0, 0, {}},
      {"social transport failure", 1, FakeFormPostTransport::Failure(), 0, false, false, false, false, 3, 1, 0, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Every row gets a fresh run, so timers, popups and posts of the row before cannot leak into
    // its expectations.
    NewRun();
    DataLoginUtils::SetSyncUserId(3);
    DataLoginUtils::SetSyncLoginType(c.loginType);
    DataLoginUtils::SetFaceBookId("fb-1");
    online_test::EventCounter<ServerLoginEvent> logins;
    manager()->DoLogin();
    // Counted after DoLogin, so the login request itself is included and the loop below sees just
    // what was sent after it.
    const size_t before = server().posts().size();
    Answer(c.loginType == 1 ? "user_login_by_cloud_username" : "user_login_by_device_id", c.reply);
    RunFrames(2);
    EXPECT_EQ(static_cast<int>(logins.events.size()), c.events);
    // Rows that expect no event have nothing to index, and the count above has already been
    // checked.
    if (!logins.events.empty()) {
      EXPECT_EQ(logins.events[0].result != nullptr, c.eventResult);
    }
    EXPECT_EQ(Syncing(), c.syncing);
    EXPECT_EQ(RetryPending(), c.retry);
    EXPECT_EQ(ChoiceOpen(), c.choice);
    EXPECT_EQ(DataLoginUtils::SyncUserId(), c.userId);
    EXPECT_EQ(DataLoginUtils::SyncLoginType(), c.storedType);
    EXPECT_EQ(DataLoginUtils::SyncAllDatas(), c.allData);
    EXPECT_EQ(DataManager::Get()->GetGem(), c.gems);
    std::vector<std::string> then;
    // Sync pushes are skipped because a successful login starts the sync, which may send within
    // the two frames. What remains is any further login, such as the second device login after
    // need_create_new_device.
    for (size_t i = before; i < server().posts().size(); ++i)
      if (Protocol(i) != "user_sync_data") then.push_back(Protocol(i));
    EXPECT_EQ(then, c.then);
  }
}

// Each login fails at once, so the gaps between sends are the retry delays alone. Sends fall at
// about 0, 5, 12, 22, 36 and 50 s, and the run ends at 51 s, before a seventh at 64 s.
TEST_F(LoginTest, RetriesWaitByTheTableWhoseLastDelayRepeatsAndOnlyOneIsPending) {
  std::vector<double> sent;
  server().SetResponder([&](const FakeFormPostTransport::Posted&) {
    sent.push_back(driver().clock().Now());
    return FakeFormPostTransport::Scripted{FakeFormPostTransport::Failure(), 0};
  });
  manager()->DoLogin();
  RunFor(5 + 7 + 10 + 14 + 14 + 1);
  ASSERT_EQ(sent.size(), 6u);
  const double expected[] = {5, 7, 10, 14, 14};
  // Gap i lies between send i and send i + 1, so six sends give five delays. The last two are both
  // 14, which shows that the final delay repeats.
  for (size_t i = 0; i < 5; ++i) EXPECT_NEAR(sent[i + 1] - sent[i], expected[i], 0.05) << "retry " << i + 1;
  // The counter goes up per failure, including the sixth, whose retry has not been sent yet.
  EXPECT_EQ(manager()->loginRetryTimes, 6);

  // The responder holds a reference to the local list of times, so it is removed before the test
  // ends.
  server().SetResponder(nullptr);
  EXPECT_TRUE(RetryPending()) << "the sixth failure waits 14 s again";
  const int count = manager()->loginRetryTimes;
  // Two calls in a row, since a second timer or a further count would move the next login to a
  // wrong delay.
  manager()->DoRetryLogin();
  manager()->DoRetryLogin();
  EXPECT_EQ(manager()->loginRetryTimes, count) << "a retry is pending already";
}

// Follows one linking from the sign-in through the profile query to the server login, and checks
// where the token ends up on the way.
TEST_F(LoginTest, LinkingTheSocialAccountStoresTheProfileAndTheTokenOnlyInProtectedStorage) {
  auto& social = *run().socialLogin;
  social.settings().outcome = services::StandInSocialLoginService::Outcome::SignedIn;
  social.settings().token = {"secret-token-123", "fb-9"};
  social.settings().profileReply = R"({"id":"fb-9","name":"Ann Lee"})";
  social.settings().profileError = "";
  // The sync is started first so that the check below can show LoginFaceBook stopping it.
  manager()->DoSyncAfterSeconds();
  manager()->LoginFaceBook();
  EXPECT_EQ(PopupManager::Instance()->uiPool.count(UIConstants::UILoadIndicator + "Faceboook"), 1u);
  EXPECT_FALSE(Syncing());
  // The sign-in and the profile query finish over the following frames. The login request goes out
  // after them because it carries the profile's name.
  RunFrames(4);
  ASSERT_EQ(Protocols(), (std::vector<std::string>{"user_login_by_cloud_username"}));
  EXPECT_EQ(Field(0, "username"), "fb-9");
  EXPECT_EQ(Field(0, "fullname"), "Ann Lee");
  EXPECT_EQ(Field(0, "token"), "secret-token-123");
  EXPECT_EQ(Field(0, "avatar_url").find("/fb-9/picture?type=square&height=256&width=256") != std::string::npos, true);
  // The token may be in the request and in the credential store, but neither in the plain
  // preferences nor in the log.
  EXPECT_EQ(run().credentials->Get("FaceBookToken"), "secret-token-123");
  EXPECT_FALSE(engine::Preferences::Current().HasKey("FaceBookToken"));
  EXPECT_FALSE(log().Contains("secret-token-123"));

  AnswerOk("user_login_by_cloud_username", Ok(Data({{"user_id", 8}})));
  // The login type and user id are stored and the sync resumes once the server has accepted the
  // login.
  EXPECT_EQ(DataLoginUtils::SyncLoginType(), 1);
  EXPECT_EQ(DataLoginUtils::SyncUserId(), 8);
  EXPECT_TRUE(Syncing());

  // Signed in with an id stored: straight to the server.
  manager()->LoginFaceBook();
  EXPECT_EQ(Protocol(server().posts().size() - 1), "user_login_by_cloud_username");
}

TEST_F(LoginTest, AFailedProfileQueryRestartsTheSyncAndAnnouncesNoLogin) {
  online_test::EventCounter<ServerLoginEvent> logins;
  manager()->LoginFaceBook();  // the stand-in's default: not signed in, the profile query fails
  RunFrames(4);
  EXPECT_TRUE(server().posts().empty());
  // The sync has to run again after the failure, or later changes would stay on the device.
  EXPECT_TRUE(Syncing());
  // Exactly one event still comes, with a null result. Listeners must check the result before they
  // take the event for a login.
  ASSERT_EQ(logins.events.size(), 1u);
  EXPECT_EQ(logins.events[0].result, nullptr);
}

// Fills every kind of state that a logout touches, then checks which parts are wiped, which stay
// and in what order things happen.
TEST_F(LoginTest, LogoutWipesTheProgressKeepsTheSocialFieldsAndLogsInAgainByDevice) {
  DataLoginUtils::SetSyncLoginType(1);
  DataLoginUtils::SetSyncUserId(8);
  DataLoginUtils::SetSyncLastTime("T1");
  DataLoginUtils::SetSyncAllDatas(1);
  DataLoginUtils::SetFaceBookId("fb-9");
  DataLoginUtils::SetFaceBookName("Ann");
  DataLoginUtils::SetFaceBookToken("secret");
  const std::string device = DataLoginUtils::GetDeviceID();
  DataManager::Get();
  // A frame runs after the data manager is first fetched, before its gems are set.
  Step();
  DataManager::Get()->currency.SetGems(40);
  PreferencesManager::SetInt("KeySound", 0);
  // An open popup is needed to show that the logout closes it before announcing itself.
  PopupManager::Instance()->OpenPopup(UIConstants::UIMsgBox, nullptr, MessageBoxData{});
  ASSERT_FALSE(PopupManager::Instance()->IsNoActivePopup());

  // Start values that no correct run produces: if the handler is not called, 99 and -1 make the
  // checks below fail.
  size_t postsAtEvent = 99;
  int userAtEvent = -1;
  EventManager::Subscribe<ServerLogoutEvent>(
      engine::AnyRef(this), engine::Action<const ServerLogoutEvent&>::Keyed(this, [&](const auto&) {
        postsAtEvent = server().posts().size();
        userAtEvent = DataLoginUtils::SyncUserId();
        EXPECT_FALSE(PopupManager::Instance()->IsActivePopup(UIConstants::UIMsgBox));
      }));
  // No frame runs after this call, so the wipe, the event and the new login request must all
  // happen inside it.
  manager()->DoLogOut();
  EXPECT_EQ(postsAtEvent, 0u) << "the event comes before the new login";
  // The user id is already 0 when the event fires, so a listener that reads it does not see the
  // old account.
  EXPECT_EQ(userAtEvent, 0);
  ASSERT_EQ(Protocols(), (std::vector<std::string>{"user_login_by_device_id"}));
  EXPECT_EQ(Field(0, "user_id"), "0");
  EXPECT_EQ(DataLoginUtils::SyncLoginType(), 0);
  EXPECT_EQ(DataLoginUtils::SyncLastTime(), "");
  EXPECT_EQ(DataLoginUtils::SyncAllDatas(), 0);
  // The id, name and token of the social account outlive the logout even though the login type is
  // back to 0.
  EXPECT_EQ(DataLoginUtils::FaceBookId(), "fb-9");
  EXPECT_EQ(DataLoginUtils::FaceBookName(), "Ann");
  EXPECT_EQ(DataLoginUtils::FaceBookToken(), "secret");
  EXPECT_EQ(DataManager::Get()->GetGem(), 0);
  // A wipe reaches ordinary settings as well, not just the progress.
  EXPECT_FALSE(engine::Preferences::Current().HasKey("KeySound"));
  EXPECT_EQ(run().socialLogin->signOuts(), 1);
  EXPECT_EQ(DataLoginUtils::GetDeviceID(), device) << "the same device, found again";
  // The key, not the action, identifies the subscription, hence the null action. The handler
  // refers to locals of this test, so it must be gone before they are.
  EventManager::Unsubscribe<ServerLogoutEvent>(engine::Action<const ServerLogoutEvent&>::Keyed(this, nullptr));
}

}  // namespace
