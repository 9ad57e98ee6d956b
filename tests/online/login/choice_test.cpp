// The choice between local and server progress: when it opens, and what
// each side does.

#include <gtest/gtest.h>

#include "foundation/data/data_manager.h"
#include "foundation/data/data_sync_utils_change_log.h"
#include "foundation/data/preferences_manager.h"
#include "foundation/events/app_events.h"
#include "level/game_play_data_manager.h"
#include "level/game_play_manager.h"
#include "online/api/api_server_manager.h"
#include "online/login/data_login_utils.h"
#include "online/login/game_event_manager.h"
#include "online/login/ui_choose_data.h"
#include "online/online_test_support.h"
#include "screens/popups/popup_manager.h"
#include "screens/popups/ui_constants.h"

namespace {

// Progress as JSON texts inside a JSON object. The 77 gems and hotel 1 at level 6 are to be taken
// over; SyncUserId and ADS_COUNT are there to show that they are not.
const std::string kServerCopy =
    R"({"cr_i":"{\"pg\":77}","SyncUserId":"5","ADS_COUNT":"999","hot_1_i":"{\"lvl\":6,\"pc\":300}"})";

class ChoiceTest : public online_test::OnlineTest {
 protected:
  // Registers the scenes that the tests load by name. GamePlay also creates a GamePlayManager,
  // because EnterLevel() uses its instance right after loading.
  ChoiceTest() {
    for (const char* scene : {"DownloadData", "Map", "GamePlay"})
      eng().RegisterScene(scene, [this, scene] {
        if (std::string(scene) == "GamePlay") {
          engine::Object* o = eng().CreateObject("GamePlayManager");
          o->AddComponent<GamePlay::GamePlayManager>();
        }
      });
    DataManager::Get();
    GameEventManager::Instance();
    manager();
    Step();
  }
  APIServerManager* manager() { return APIServerManager::Instance(); }
  // Looked up anew at each call, since closing the popup takes it out of the pool; null is how the
  // tests see that no choice is open.
  UIChooseData* Choice() {
    auto it = PopupManager::Instance()->uiPool.find(UIConstants::UIChooseData);
    return it == PopupManager::Instance()->uiPool.end() ? nullptr : dynamic_cast<UIChooseData*>(it->second.get());
  }
  // The callback stores the user id, so a test can tell from SyncUserId() that it ran and with
  // which id.
  void Offer(const std::string& allDatas, int userId) {
    manager()->DoChooseData(
        allDatas, std::nullopt, [userId] { DataLoginUtils::SetSyncUserId(userId); }, userId);
  }
  void EnterLevel() {
    ASSERT_TRUE(eng().LoadSceneImmediate("GamePlay"));
    GamePlay::GamePlayManager::Instance()->StartLevel();
  }
  static bool Tap(const engine::Ref<ChooseDataItem>& side) { return side && side->btnChoose->Click(); }
};

TEST_F(ChoiceTest, AChoiceAskedOnTheStartScreenOrUnderTheLoadingPopupOpensWithTheNextScene) {
  for (bool underLoadingPopup : {false, true}) {
    SCOPED_TRACE(underLoadingPopup ? "loading popup" : "start scene");
    online_test::EventCounter<ServerChooseDataPopupEvent> opened;
    if (underLoadingPopup)
      PopupManager::Instance()->OpenPopup(UIConstants::UILoading);
    else
      ASSERT_TRUE(eng().LoadSceneImmediate("DownloadData"));
    // On the start screen or under the loading popup an offer is held back, and a later one takes
    // its place. So user 22 is the one shown, with a single event for opening.
    Offer(kServerCopy, 11);
    Offer(kServerCopy, 22);  // replaces the first
    EXPECT_EQ(Choice(), nullptr);
    EXPECT_TRUE(opened.events.empty());
    PopupManager::Instance()->CloseAllPopups();
    ASSERT_TRUE(eng().LoadSceneImmediate("Map"));
    ASSERT_NE(Choice(), nullptr);
    EXPECT_EQ(Choice()->txtUserId->text, "UserId: 22");
    EXPECT_EQ(Choice()->serverData->txtGem->text, "77");
    EXPECT_EQ(Choice()->canvas->sortingLayerName, "UITop");
    EXPECT_EQ(opened.events.size(), 1u);
    PopupManager::Instance()->CloseAllPopups();
    ASSERT_TRUE(eng().LoadSceneImmediate("Map"));
    EXPECT_EQ(Choice(), nullptr) << "the opener ran once";
  }
}

TEST_F(ChoiceTest, KeepingTheLocalProgressResumesTheLevelAndForcesAPushOfIt) {
  EnterLevel();
  // Differs from the 77 in the server's copy, so the gem text on each side shows which data filled
  // it.
  DataManager::Get()->currency.SetGems(9);
  online_test::EventCounter<ServerChooseDataEvent> chosen;
  Offer(kServerCopy, 33);
  ASSERT_NE(Choice(), nullptr);
  EXPECT_TRUE(GamePlay::GamePlayManager::Instance()->IsPause());
  EXPECT_EQ(Choice()->localData->txtGem->text, "9");
  ASSERT_TRUE(Tap(Choice()->localData));
  EXPECT_EQ(DataLoginUtils::SyncUserId(), 33);
  EXPECT_FALSE(GamePlay::GamePlayManager::Instance()->IsPause());
  // The forced push does not depend on waiting changes: IsNeedSync() is false, yet DoSyncData is
  // scheduled, and after one frame the request carries is_force_update 1.
  EXPECT_EQ(DataLoginUtils::SyncForceLastDeviceId(), 1);
  EXPECT_FALSE(DataSyncUtils::IsNeedSync());
  EXPECT_TRUE(manager()->IsInvoking("DoSyncData"));
  ASSERT_EQ(chosen.events.size(), 1u);
  EXPECT_TRUE(chosen.events[0].chooseLocal);
  EXPECT_EQ(DataManager::Get()->GetGem(), 9);
  Step();
  EXPECT_EQ(Field(server().posts().size() - 1, "is_force_update"), "1");
}

TEST_F(ChoiceTest, KeepingItFromTheStartScreenGoesToTheMap) {
  ASSERT_TRUE(eng().LoadSceneImmediate("DownloadData"));
  Offer(kServerCopy, 33);
  ASSERT_TRUE(eng().LoadSceneImmediate("DownloadData"));  // a scene load runs the opener
  ASSERT_NE(Choice(), nullptr);
  ASSERT_TRUE(Tap(Choice()->localData));
  // The change of scene takes more than the tap itself, so frames are run until the map is active.
  ASSERT_TRUE(driver().RunUntil([&] { return eng().activeSceneName() == "Map"; }, 5));
}

TEST_F(ChoiceTest, TakingTheServerProgressAppliesOnlyItsDataItemsAndReloadsTheHotel) {
  EnterLevel();
  // A key that the server's copy does not hold, so finding it gone shows that the local progress
  // was wiped. The wipe has to come before the copy is applied, or the 77 gems would be lost with
  // it.
  PreferencesManager::SetInt("KeySound", 0);
  online_test::EventCounter<ServerChooseDataEvent> chosen;
  *GamePlay::GamePlayManager::currentHotel = 3;
  // Hotel 3, set just above, is not in the copy, which knows only hotel 1; the current hotel has
  // to move for the later checks to hold.
  Offer(kServerCopy, 44);
  ASSERT_TRUE(Tap(Choice()->serverData));
  EXPECT_EQ(Choice(), nullptr);
  EXPECT_FALSE(GamePlay::GamePlayManager::Instance()->IsInGame());
  EXPECT_EQ(DataManager::Get()->GetGem(), 77);
  EXPECT_EQ(DataManager::Get()->GetDataHotel(1)->Level(), 6);
  EXPECT_EQ(DataLoginUtils::SyncUserId(), 44) << "the identity is the reply's, not the copy's";
  EXPECT_FALSE(engine::Preferences::Current().HasKey("ADS_COUNT"));
  EXPECT_FALSE(engine::Preferences::Current().HasKey("KeySound")) << "the wipe of the local progress";
  EXPECT_EQ(DataLoginUtils::SyncForceLastDeviceId(), 1);
  ASSERT_EQ(chosen.events.size(), 1u);
  EXPECT_FALSE(chosen.events[0].chooseLocal);
  EXPECT_EQ(*GamePlay::GamePlayManager::currentHotel, 1) << "the newest playable hotel of the server's copy";
  EXPECT_EQ(GamePlay::GamePlayDataManager::Instance()->parsedHotel, 1);
  ASSERT_TRUE(driver().RunUntil([&] { return eng().activeSceneName() == "Map"; }, 5));
}

TEST_F(ChoiceTest, TakingAnEmptyServerCopyKeepsTheLocalDataButStillReloadsAndForcesAPush) {
  ASSERT_TRUE(eng().LoadSceneImmediate("Map"));
  DataManager::Get()->currency.SetGems(15);
  PopupManager::Instance()->OpenPopup(UIConstants::UIMsgBox);
  // An empty copy has nothing to apply, so the wipe must not happen either: the 15 gems stay. The
  // rest of the choice still runs, which closes the open message box and schedules the push.
  Offer("", 44);
  ASSERT_TRUE(Tap(Choice()->serverData));
  EXPECT_TRUE(PopupManager::Instance()->uiPool.count(UIConstants::UIMsgBox) == 0);
  EXPECT_EQ(DataManager::Get()->GetGem(), 15);
  EXPECT_EQ(DataLoginUtils::SyncForceLastDeviceId(), 1);
  EXPECT_TRUE(manager()->IsInvoking("DoSyncData"));
}

TEST_F(ChoiceTest, TheMultiDeviceNoticeLeadsToTheChoiceOrToALogout) {
  for (bool logOut : {false, true}) {
    SCOPED_TRACE(logOut ? "LogOut" : "OK");
    // The notice comes before the choice. Yes goes on to the choice for user 7, while No skips it
    // and logs in again by device id.
    manager()->DoMultipleDeviceLogin(kServerCopy, std::nullopt, 7, nullptr);
    auto it = PopupManager::Instance()->uiPool.find(UIConstants::UIMsgBox);
    ASSERT_NE(it, PopupManager::Instance()->uiPool.end());
    engine::Object* box = it->second->gameObject();
    // Without a close button the player has to give one of the two answers.
    ASSERT_FALSE(box->Find("Root/BtnClose")->activeSelf());
    ASSERT_TRUE(
        box->Find(logOut ? "Root/Buttons/BtnNo" : "Root/Buttons/BtnYes")->GetComponent<engine::Button>()->Click());
    Step();
    if (logOut) {
      EXPECT_EQ(Choice(), nullptr);
      EXPECT_EQ(Protocol(server().posts().size() - 1), "user_login_by_device_id");
    } else {
      ASSERT_NE(Choice(), nullptr);
      EXPECT_EQ(Choice()->txtUserId->text, "UserId: 7");
      // Closed so that the next round finds its own message box and no choice left open.
      PopupManager::Instance()->CloseAllPopups();
    }
  }
}

}  // namespace
