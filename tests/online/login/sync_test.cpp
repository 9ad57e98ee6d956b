// The sync tick and the push replies: what is sent when, what a reply does
// to the pending flags, and that no change the server did not acknowledge
// is dropped.

#include <gtest/gtest.h>

#include "foundation/data/data_manager.h"
#include "foundation/data/data_sync_utils_change_log.h"
#include "foundation/data/preferences_manager.h"
#include "online/api/api_server_manager.h"
#include "online/login/data_login_utils.h"
#include "online/login/server_progress.h"
#include "online/online_test_support.h"
#include "screens/popups/popup_manager.h"
#include "screens/popups/ui_constants.h"

namespace {

using online_test::Ok;
using online_test::Refused;
using services::FakeFormPostTransport;

// Fixture for the sync tick and its push replies. The constructor brings up the data and the
// client, so a test can change gems, let a tick send, answer the push and read the pending flags.
// The change log, the two flags and the count of pushes in flight live outside the fixture, so a
// test that calls NewRun to start afresh must call Ready again.
class SyncTest : public online_test::OnlineTest {
 protected:
  SyncTest() { Ready(); }
  // The data items and the client up, as the start scene has them.
  void Ready() {
    DataLoginUtils::SetSyncUserId(4);
    DataManager::Get();
    manager();
    Step();
  }
  APIServerManager* manager() { return APIServerManager::Instance(); }
  static void Change(int gems) { DataManager::Get()->currency.SetGems(gems); }
  // The kind of the last push: "full", "force" or "lite".
  std::string LastPush() {
    // Needs at least one post: the size is unsigned, so with none the index would wrap around. The
    // tick test checks for an empty list first.
    const size_t i = server().posts().size() - 1;
    if (Protocol(i) != "user_sync_data") return "none";
    // Checked before the payload, since the force flag alone decides this kind.
    if (Field(i, "is_force_update") == "1") return "force";
    // Full and changes-only pushes are told apart by the first value in data_sync: an object means
    // full. Anything else, including an empty payload, counts as lite.
    const json::Value text = json::Parse(Field(i, "data_sync"));
    return text.begin() != text.end() && text.begin()->is_object() ? "full" : "lite";
  }
  void Reply(services::FormPostReply reply) { Answer("user_sync_data", std::move(reply)); }
  static std::string Pushed(const std::string& lastTimeSync) {
    json::Value d = json::Value::object();
    d["last_time_sync"] = lastTimeSync;
    return Ok(d);
  }
};

// Calls the tick directly, without its timer, for each combination of flags, connection and login
// type.
TEST_F(SyncTest, TheTickSendsByThePendingFlagsAndEmptiesTheLogUnlessOffline) {
  struct Case {
    const char* name;
    int loginType;
    bool offline;
    int force, all;
    bool changes;
    const char* sent;  // "none", "force", "full", "lite"
    int allAfter;
    bool logKept;
  };
  // Sending a full push leaves its flag at 1, because only a reply may clear it. Offline, the log
  // is kept and the full flag rises from 0 to 1. With login type -1 the tick leaves both the log
  // and the flag as they were.
  const Case cases[] = {
      {"nothing to send", 0, false, 0, 0, false, "none", 0, false},
      {"changes", 0, false, 0, 0, true, "lite", 0, false},
      {"full push pending", 0, false, 0, 1, true, "full", 1, false},
      {"forced push pending", 0, false, 1, 0, true, "force", 0, false},
      {"offline keeps the log", 0, true, 0, 0, true, "none", 1, true},
      {"login type -1 does nothing", -1, false, 0, 0, true, "none", 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NewRun();
    Ready();
    run().reachability->reachability = c.offline ? services::NetworkReachability::NotReachable
                                                 : services::NetworkReachability::ReachableViaLocalAreaNetwork;
    DataLoginUtils::SetSyncLoginType(c.loginType);
    DataLoginUtils::SetSyncForceLastDeviceId(c.force);
    DataLoginUtils::SetSyncAllDatas(c.all);
    // Setting the gems puts an entry in the change log, which is what a changes-only push is made
    // from.
    if (c.changes) Change(12);
    manager()->DoSyncData();
    EXPECT_EQ(server().posts().empty() ? "none" : LastPush(), std::string(c.sent));
    EXPECT_EQ(DataLoginUtils::SyncAllDatas(), c.allAfter);
    EXPECT_EQ(DataSyncUtils::IsNeedSync(), c.logKept);
  }
}

// Both flags are pending before each reply, so a 0 afterwards is the work of that reply. Only an
// accepted push clears them.
TEST_F(SyncTest, PushRepliesClearFlagsOrKeepAFullPushPending) {
  struct Case {
    const char* name;
    services::FormPostReply reply;
    int force, all;  // flags afterwards (both pending before)
    const char* lastTime;
    bool syncing;
    bool notice;   // the multi-device notice
    bool relogin;  // a new device id and a login
  };
  json::Value choice = json::Value::object();
  choice["show_choice_popup"] = 1;
  choice["all_data"] = "{}";
  json::Value relogin = json::Value::object();
  relogin["need_relogin"] = 1;
  // The time T0 stored beforehand shows whether a reply wrote one: an accepted push stores its
  // time even when that is empty, the others leave T0. The sync stops for the choice and for the
  // new login, and goes on after a plain refusal, an unreadable body or no reply.
  const Case cases[] = {
      {"accepted", FakeFormPostTransport::Ok(Pushed("T9")), 0, 0, "T9", true, false, false},
      {"accepted without a time", FakeFormPostTransport::Ok(Pushed("")), 0, 0, "", true, false, false},
      {"another device pushed", FakeFormPostTransport::Ok(Refused(choice)), 1, 1, "T0", false, true, false},
      {"log in again", FakeFormPostTransport::Ok(Refused(relogin)), 1, 1, "T0", false, false, true},
      {"refused", FakeFormPostTransport::Ok(Refused()), 1, 1, "T0", true, false, false},
      {"not JSON", FakeFormPostTransport::Ok("<html>"), 1, 1, "T0", true, false, false},
      {"no reply", FakeFormPostTransport::Failure(), 1, 1, "T0", true, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NewRun();
    Ready();
    DataLoginUtils::SetSyncLastTime("T0");
    DataLoginUtils::SetSyncForceLastDeviceId(1);
    DataLoginUtils::SetSyncAllDatas(1);
    const std::string device = DataLoginUtils::GetDeviceID();
    manager()->DoSyncAfterSeconds();
    Step();
    // With both flags set, the forced push goes first.
    ASSERT_EQ(LastPush(), "force");
    Reply(c.reply);
    EXPECT_EQ(DataLoginUtils::SyncForceLastDeviceId(), c.force);
    EXPECT_EQ(DataLoginUtils::SyncAllDatas(), c.all);
    EXPECT_EQ(DataLoginUtils::SyncLastTime(), c.lastTime);
    EXPECT_EQ(manager()->IsInvoking("DoSyncData"), c.syncing);
    EXPECT_EQ(PopupManager::Instance()->IsActivePopup(UIConstants::UIMsgBox), c.notice);
    // The device id read before the push is the reference: it changes only when the server asks
    // for a new login.
    EXPECT_EQ(DataLoginUtils::SyncDeviceId() != device, c.relogin);
    EXPECT_EQ(Protocol(server().posts().size() - 1) == "user_login_by_device_id", c.relogin);
    // The count of pushes in flight must return to 0 after a failure too, or the next start would
    // take the push for unanswered.
    EXPECT_EQ(PreferencesManager::GetInt(APIServerManager::kPushesInFlightKey, 0), 0);
  }
}

// Two changes-only pushes overlap and the older one is lost. Its changes have already left the
// log, so only a full push can still deliver them.
TEST_F(SyncTest, AChangesOnlyPushNeverClearsAFullPushRaisedAfterItWasSent) {
  manager()->DoSyncAfterSeconds();
  Change(1);
  Step();  // push A (changes) goes out
  ASSERT_EQ(LastPush(), "lite");
  Change(2);
  RunFor(3);  // push B (changes) goes out while A waits
  ASSERT_EQ(server().posts().size(), 2u);
  ASSERT_EQ(LastPush(), "lite");
  ASSERT_TRUE(server().Answer("", FakeFormPostTransport::Failure()));  // A is lost
  Step();
  // Losing A raises the full push flag, while B is still on its way.
  EXPECT_EQ(DataLoginUtils::SyncAllDatas(), 1);
  ASSERT_TRUE(server().Answer("", FakeFormPostTransport::Ok(Pushed("TB"))));  // B arrives
  Step();
  // B went out before the flag rose and holds just its own change, so its success must not clear
  // the flag.
  EXPECT_EQ(DataLoginUtils::SyncAllDatas(), 1) << "A's changes are still owed";
  RunFor(3);
  EXPECT_EQ(LastPush(), "full");
  ASSERT_TRUE(server().Answer("", FakeFormPostTransport::Ok(Pushed("TC"))));
  Step();
  // This reply belongs to a full push, which carries everything, so now the flag may drop.
  EXPECT_EQ(DataLoginUtils::SyncAllDatas(), 0);
  EXPECT_EQ(DataLoginUtils::SyncLastTime(), "TC");
}

// The count of pushes in flight is kept in the preferences, so it survives the end of the game and
// tells the next start that a push may be lost.
TEST_F(SyncTest, APushUnansweredWhenTheGameEndsIsFollowedByAFullPushAtTheNextStart) {
  manager()->DoSyncAfterSeconds();
  Change(5);
  Step();
  ASSERT_EQ(LastPush(), "lite");
  EXPECT_EQ(PreferencesManager::GetInt(APIServerManager::kPushesInFlightKey, 0), 1);
  NewRun(true);  // the same store: the player's device started again
  // Creating the client is enough: it finds the count at 1, marks a full push as pending and sets
  // the count back to 0.
  manager();
  EXPECT_EQ(DataLoginUtils::SyncAllDatas(), 1);
  EXPECT_EQ(PreferencesManager::GetInt(APIServerManager::kPushesInFlightKey, 0), 0);
}

// The offline tick has raised the full push flag, so the first online tick sends a full push
// rather than the single change, and then empties the log.
TEST_F(SyncTest, AnOfflineTickKeepsTheLogAndTheFirstOnlineTickSendsEverything) {
  Offline();
  Change(8);
  manager()->DoSyncData();
  EXPECT_TRUE(server().posts().empty());
  EXPECT_TRUE(DataSyncUtils::IsNeedSync());
  run().reachability->reachability = services::NetworkReachability::ReachableViaLocalAreaNetwork;
  manager()->DoSyncData();
  EXPECT_EQ(LastPush(), "full");
  EXPECT_FALSE(DataSyncUtils::IsNeedSync());
}

TEST_F(SyncTest, ServerProgressKeepsOnlyThePlayersDataItems) {
  struct Case {
    const char* key;
    bool kept;
  };
  // The ending alone does not decide: dl_i is dropped although cr_i is kept. Hotel keys need a
  // number and a known ending, so hot_2_i and hot_12_upgr pass, while hot__i, hot_2_x and
  // hot_2_upgr_i_s do not.
  const Case cases[] = {
      {"cr_i", true},
      {"achi", true},
      {"common_s", true},
      {"starter_pack_i", true},
      {"hot_2_i", true},
      {"hot_12_upgr", true},
      {"hot_2_upgr_f", true},
      {"hot_2_lvlstg_s", true},
      {"reg_1_i", true},
      {"dl_i", false},
      {"SyncUserId", false},
      {"FaceBookToken", false},
      {"remote_api_config", false},
      {"api_url", false},
      {"ADS_COUNT", false},
      {"AdPlace_map", false},
      {"KeySound", false},
      {"hot__i", false},
      {"hot_2_x", false},
      {"reg_1", false},
      {"hot_2_upgr_i_s", false},
      {"SyncPushInFlight", false},
  };
  json::Value all = json::Value::object();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(ServerProgress::IsDataItemKey(c.key), c.kept);
    all[c.key] = "{}";
  }
  // All keys go through in one text, to show that dropping some leaves the others in place and
  // agrees with the check for single keys.
  const json::Value kept = json::Parse(ServerProgress::DataItemsOnly(all.dump()));
  for (const Case& c : cases) EXPECT_EQ(kept.contains(c.key), c.kept) << c.key;
  // A dropped key is named in the log.
  EXPECT_TRUE(log().Contains("ADS_COUNT"));
  // Text that holds no readable object comes back unchanged instead of turning into an empty
  // object, which could pass for real progress.
  EXPECT_EQ(ServerProgress::DataItemsOnly(""), "");
  EXPECT_EQ(ServerProgress::DataItemsOnly("{oops"), "{oops") << "left for the store to refuse";
}

}  // namespace
