// The road of a player from the map, headless on the virtual clock with taps
// through the hit test: the level-goal popup with a booster, the level, back
// to the map after the result, the hotel-completed popup, the hotel list,
// hotel 2 downloaded from the local content server, and its first level.
// The screens on the way are saved as screenshots.

#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>
#include <string>

#include "app/game_app.h"
#include "foundation/currency/currency_manager.h"
#include "foundation/data/data_manager.h"
#include "foundation/tables/table_manager.h"
#include "foundation/utils/game_utils_hotels.h"
#include "level/game_play_data_manager.h"
#include "level/game_play_manager.h"
#include "level/ui/ui_game_win.h"
#include "map/daily_bonus/daily_bonus_manager.h"
#include "map/level_goal/level_goal_controller.h"
#include "map/map_controller.h"
#include "map/navi/navi_controller.h"
#include "map/navi/navi_item.h"
#include "map/navi/ui_completed_hotel.h"
#include "map/ui_map.h"
#include "map/world/world_map_controller.h"
#include "platform/engine/random.h"
#include "platform/resources/paths.h"
#include "platform/sdl/offscreen_frame.h"
#include "platform/sdl/sdl_fixture.h"
#include "platform/sdl/sdl_runtime.h"
#include "platform/ui/draw_list.h"
#include "platform/ui/event_system.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "screens/downloads/bundle_game_play_manager.h"
#include "screens/localization/i18n_extension.h"
#include "screens/popups/popup_manager.h"
#include "screens/popups/ui_constants.h"
#include "screens/rating/ui_support.h"
#include "screens/rewards/ui_game_reward.h"
#include "support/content_server_process.h"
#include "support/engine_fixture.h"
#include "support/game/scenario.h"
#include "support/loopback_server.h"
#include "support/temp_dir.h"

namespace {

using GamePlay::GamePlayManager;

class MapRoadTest : public testing_support::EngineTest {
 protected:
  MapRoadTest() : previousData_(engine::Paths::PersistentDataPath()) {
    engine::Paths::SetPersistentDataPath(data_.path());
    engine::LookRandom::InitState(12);
    // A returning player one level before the end of hotel 1, online.
    testing_support::Scenario::ReturningPlayer().AtHotel(1, 29).Online().Apply(fakes());
    DailyBonusManager::SaveDailyBonusState();  // today's bonus claimed: the road has no daily bonus
    UISupport::SetKeyClaimRate();              // nor the rating prompt
    UISupport::SetKeyRate();
    // Met on the way; the tutorials' own tests walk them.
    for (const char* tutorial : {"mtut_lv30", "mcomplete_hotel"}) DataManager::Get()->tutorial.SetInt(tutorial, 1);
  }
  ~MapRoadTest() override { engine::Paths::SetPersistentDataPath(previousData_); }

  std::string active() { return eng().activeSceneName(); }

  // A tap at the middle of the widget's rect, as the mouse gives it.
  static void TapOn(const engine::Component* widget) {
    engine::Vector3 corners[4];
    widget->gameObject()->rectTransform()->GetWorldCorners(corners);
    const engine::Vector3 middle = (corners[0] + corners[2]) * 0.5f;
    engine::EventSystem::Current().Tap({middle.x, middle.y});
  }
  void Shoot(const std::string& name) {
    frame_.Render(engine::DrawList::Build(), eng().screenWidth(), eng().screenHeight());
    const std::filesystem::path png = sdl_test::ArtefactPath(name);
    frame_.SavePng(png);
    std::cout << "screenshot: " << png.string() << "\n";
  }
  bool Until(const std::function<bool()>& done, double seconds = 8) { return driver().RunUntil(done, seconds); }
  bool Pump(const std::function<bool()>& done) { return testing_support::PumpUntil(driver(), done); }
  static UIPopup* Open(const std::string& path) {
    auto& pool = PopupManager::Instance()->uiPool;
    auto it = pool.find(path);
    UIPopup* p = it == pool.end() ? nullptr : it->second.get();
    return p && !p->isHiding() ? p : nullptr;
  }

  engine::sdl::SdlRuntime runtime_{engine::sdl::SdlRuntime::Options{false, ""}};
  engine::sdl::OffscreenFrame frame_{540, 960};

 private:
  testing_support::TempDir data_;
  std::filesystem::path previousData_;
};

TEST_F(MapRoadTest, FromTheMapThroughALevelAndTheHotelListIntoHotelTwo) {
  testing_support::ContentServerProcess server(HOTEL_CONTENT_SERVER_TOOL);
  ASSERT_GT(server.port(), 0) << "the server did not start";
  app::BuildGame(eng());
  ASSERT_TRUE(Until([&] { return active() == "Map"; }));
  // The hotel tables name the content server's usual address; this one has its own port.
  for (ModelDownload& row : TableManager::Instance()->tableBundleGamePlay->configs)
    row.path_download = server.OnPort(row.path_download.value_or(""));
  CurrencyManager::SetBooster(BoostType::SuperStaff, 3, false);
  RunFor(1);
  // Hotel 1's welcome pack opens first; its X closes it.
  UIPopup* pack = Open(UIConstants::UIStarterPack);
  ASSERT_NE(pack, nullptr);
  TapOn(pack->btnClose.get());
  RunFor(1);
  UIMap* map = UIMap::Instance();
  ASSERT_NE(map, nullptr);
  EXPECT_EQ(map->txtLevel->text, "30");
  Shoot("map_hotel1.png");

  // Play: the level-goal popup of level 30; SuperStaff chosen, then Play.
  TapOn(map->btnPlay2.get());
  ASSERT_TRUE(Until([&] { return Open(UIConstants::UILevelGoal) != nullptr; }));
  RunFor(0.5);
  LevelGoalController* goal = LevelGoalController::Instance.get();
  ASSERT_EQ(goal->levelId, 30);
  TapOn(goal->boosterCtrl->superStaff->btnUse.get());
  RunFor(0.2);
  EXPECT_TRUE(GamePlayManager::boostData->superStaff);
  Shoot("level_goal.png");
  TapOn(goal->btnPlay.get());
  ASSERT_TRUE(Until([&] { return active() == "GamePlay"; }));
  EXPECT_EQ(CurrencyManager::GetBoosterQuantity(BoostType::SuperStaff), 2);
  EXPECT_EQ(GamePlayManager::currentLevel.get(), 30);
  ASSERT_TRUE(Until([] { return !PopupManager::Instance()->IsActivePopup(UIConstants::UIGoal); }));

  // The level is won (the test gives the result), and the win popup's "Great!" leaves it.
  GamePlayManager::Instance()->HandleGameWin();
  ASSERT_TRUE(Until([&] { return Open(UIConstants::UIGameWin) != nullptr; }));
  RunFor(2);
  EXPECT_EQ(DataManager::Get()->GetDataHotel(1)->Level(), 30);
  auto* win = dynamic_cast<GamePlay::UIGameWin*>(Open(UIConstants::UIGameWin));
  ASSERT_NE(win, nullptr);
  TapOn(win->btnGreat.get());
  ASSERT_TRUE(Until([&] { return active() == "Map"; }));

  // Back on the map the hotel is complete: its popup, and Let's go opens the hotel list.
  ASSERT_TRUE(Until([&] { return Open(UIConstants::UICompletedHotel) != nullptr; }));
  RunFor(0.5);
  Shoot("hotel_completed.png");
  auto* done = dynamic_cast<UICompletedHotel*>(Open(UIConstants::UICompletedHotel));
  ASSERT_NE(done, nullptr);
  EXPECT_EQ(done->txtContent->text, "Well done! " + GameUtils::GetHotelName(2) + " is waiting for you.");
  TapOn(done->btnLetGo.get());
  ASSERT_TRUE(Until([&] { return Open(UIConstants::UINavi) != nullptr; }));
  RunFor(0.5);
  NaviController* list = NaviController::Instance.get();
  NaviItem* hotel2 = list->GetNaviItem(2);
  ASSERT_NE(hotel2, nullptr);
  ASSERT_TRUE(hotel2->downloadRoot->activeSelf());
  Shoot("hotel_list.png");

  // Hotel 2 downloads from the content server, unlocks, and a tap on its row changes the map.
  TapOn(hotel2->btnDownload.get());
  ASSERT_TRUE(hotel2->isDownloading);
  ASSERT_TRUE(Pump([&] { return !hotel2->isDownloading; }));
  EXPECT_TRUE(BundleGamePlayManager::IsDownloaded(2));
  EXPECT_TRUE(hotel2->unlockRoot->activeSelf());
  TapOn(hotel2->btnChoose.get());
  EXPECT_EQ(GamePlayManager::currentHotel.get(), 2);
  RunFor(0.5);
  EXPECT_EQ(MapController::Instance()->worldMapController->currentMapId, 2);
  EXPECT_EQ(UIMap::Instance()->txtLevel->text, "1") << "the map screen of this visit";

  // The new hotel's reward; its claim runs the chain again, which ends with
  // the next level's goal, still due from the won level.
  ASSERT_TRUE(Until([] { return engine::FindObjectOfType<UIGameReward>() != nullptr; }));
  UIGameReward* box = engine::FindObjectOfType<UIGameReward>();
  ASSERT_TRUE(Until([box] { return box->txtTap->activeSelf(); }));
  Shoot("map_hotel2_reward.png");
  EXPECT_EQ(box->txtTap->GetComponent<engine::Text>()->text, I18nExtension::GetTextI18n("tap_to_claim"))
      << "the hint is translated in the frame it shows";
  TapOn(box->btnClaim.get());
  ASSERT_TRUE(Until([&] { return Open(UIConstants::UILevelGoal) != nullptr; }));
  RunFor(0.5);
  goal = LevelGoalController::Instance.get();
  EXPECT_EQ(goal->levelId, 1);
  TapOn(goal->btnPlay.get());
  ASSERT_TRUE(Until([&] { return active() == "GamePlay"; }));
  EXPECT_EQ(GamePlayManager::currentHotel.get(), 2);
  EXPECT_EQ(GamePlayManager::currentLevel.get(), 1);
  EXPECT_EQ(GamePlayManager::Instance()->currentLevelData.num_cus,
            GamePlay::GamePlayDataManager::Instance()->allLevelData.at(1).num_cus)
      << "hotel 2's own first level";
}

}  // namespace
