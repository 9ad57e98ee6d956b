// The map tutorials of the built-in table, walked through the hit test:
// each from its trigger to its stored done mark, one cut short by a restart
// of the game, one started while another was in progress, and taps that
// must move a step on once.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "foundation/currency/currency_manager.h"
#include "map/level_goal/level_goal_controller.h"
#include "map/map_test_support.h"
#include "map/navi/navi_controller.h"
#include "map/tutorial/tutorial_get_position.h"
#include "map/tutorial/tutorial_map_manager.h"
#include "map/upgrade/upgrade_controller.h"
#include "platform/engine/object.h"
#include "screens/popups/ui_constants.h"
#include "screens/tutorial/tutorial_manager.h"
#include "screens/tutorial/ui_focus_helper.h"
#include "support/tap.h"

namespace map_tutorial_test {
namespace {

using GamePlay::GamePlayManager;

class MapTutorialTest : public map_test::MapTest {
 protected:
  void SetUp() override {
    MapTest::SetUp();
    AddOverlay();
  }

  // The overlay and the bubble, roots of the start scene that outlive scenes.
  void AddOverlay() {
    for (const char* path : {"Prefabs/UI/Tutorial/UIFocusHelper", "Prefabs/UI/Tutorial/UITutorial"}) {
      engine::Object* o = engine::Templates::Instantiate(path);
      ASSERT_NE(o, nullptr) << path;
      engine::DontDestroyOnLoad(o);
    }
    Step();
  }

  // A game quit and started again: the store stays, everything else is new.
  void RestartGame() {
    RestartRun();
    PrepareRun();
    AddOverlay();
  }

  // The map of hotel 1 after `levelsWon` levels.
  void EnterHotel1(int levelsWon, GamePlay::GamePreviousState previous = GamePlay::GamePreviousState::None) {
    Hotel(1)->SetLevel(levelsWon);
    StayIn(1);
    GamePlayManager::previousState = previous;
    ASSERT_NE(EnterMap(), nullptr);
    RunFor(1);
    // A starter pack due comes first in the chain; closing it goes on.
    if (UIPopup* pack = TopPopup(); pack && pack->popupName == UIConstants::UIStarterPack) {
      pack->OnClickBtnClose();
      RunFor(1);
    }
  }

  static bool Done(const std::string& key) { return DataManager::Get()->tutorial.GetInt(key) == 1; }
  static TutorialMapManager* Tutorials() { return TutorialMapManager::Instance(); }
  static std::string Running() {
    TutorialMapManager* t = Tutorials();
    return t && t->tutorialMapData ? t->tutorialMapData->save_key.value_or("") : "";
  }
  static std::string StepAction() {
    TutorialMapManager* t = Tutorials();
    return t && t->currentStep ? t->currentStep->action_name.value_or("") : "";
  }
  static UIFocusHelper& Focus() { return *UIFocusHelper::Instance(); }
  static bool OverlayShown() { return Focus().IsActiveFocus(); }
  static engine::Object* Hole() { return Focus().imgFocus.at(0)->gameObject(); }

  // Taps the hole as the player does, and waits out the single-tap delay.
  ::testing::AssertionResult TapHole() {
    ::testing::AssertionResult tapped = testing_support::Tap(Hole());
    RunFor(0.4);
    return tapped;
  }
  // Taps the dimmed cover beside the hole.
  void TapCover() {
    EXPECT_TRUE(testing_support::TapAt(Focus()._coverImage->gameObject(), {0.5f, 0.9f}));
    RunFor(0.4);
  }

  // Taps each step's hole until `key` is stored; the number of taps.
  int Walk(const std::string& key, int limit = 8) {
    int taps = 0;
    for (; taps < limit && !Done(key); ++taps) {
      RunFor(0.8);  // a step's show and hole delays
      if (Done(key)) break;
      EXPECT_TRUE(TapHole()) << key << ", step " << StepAction();
    }
    return taps;
  }
};

TEST_F(MapTutorialTest, EachTutorialRunsFromItsTriggerToItsStoredDoneMark) {
  struct Case {
    const char* key;
    int levelsWon;
    GamePlay::GamePreviousState previous;
    std::function<void()> prepare;
    int taps;
    std::function<void(MapTutorialTest&)> after;
  };
  const auto none = [] {};
  const auto enoughCoins = [] { CurrencyManager::SetCoin(1, 5000, false); };
  const auto win = GamePlay::GamePreviousState::Win;
  const Case cases[] = {
      {"mtut_play", 1, GamePlay::GamePreviousState::None, none, 2,
       [](MapTutorialTest&) {
         EXPECT_NE(LevelGoalController::Instance.get(), nullptr) << "its last step opened the next level's goal";
       }},
      {"mtut_upgrade", 2, GamePlay::GamePreviousState::None, enoughCoins, 4,
       [](MapTutorialTest&) {
         EXPECT_EQ(map_test::MapTest::Hotel(1)->upgrade.GetModel(1)->level, 2) << "the desk was bought once";
         EXPECT_EQ(UpgradeController::Instance(), nullptr) << "and the list closed";
       }},
      {"mtut_lv8", 7, GamePlay::GamePreviousState::None, enoughCoins, 3,
       [](MapTutorialTest&) { EXPECT_EQ(map_test::MapTest::Hotel(1)->upgrade.GetModel(6)->level, 2); }},
      {"mtut_navi", 9, GamePlay::GamePreviousState::None, none, 3,
       [](MapTutorialTest&) {
         EXPECT_EQ(CurrencyManager::GetCoin(1), 250) << "the hotel's coin reward claimed";
         EXPECT_EQ(NaviController::Instance.get(), nullptr) << "and the list closed";
       }},
      {"mtut_lv7", 6, win, none, 2,
       [](MapTutorialTest&) {
         EXPECT_TRUE(GamePlayManager::boostData.get().superStaff) << "the level starts with the booster";
       }},
      {"mtut_lv28", 27, win, none, 2,
       [](MapTutorialTest&) { EXPECT_TRUE(GamePlayManager::boostData.get().superMachines); }},
      {"mtut_lv30", 29, win, none, 2,
       [](MapTutorialTest&) { EXPECT_TRUE(GamePlayManager::boostData.get().doubleIncome); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    NewRun();
    AddOverlay();
    c.prepare();
    const int boosters = CurrencyManager::GetBoosterQuantity(BoostType::SuperStaff);
    EnterHotel1(c.levelsWon, c.previous);
    ASSERT_EQ(Running(), c.key);
    EXPECT_TRUE(OverlayShown());
    EXPECT_EQ(Walk(c.key), c.taps);
    EXPECT_TRUE(Done(c.key));
    EXPECT_EQ(Running(), "") << "nothing left chosen";
    RunFor(1);
    EXPECT_FALSE(OverlayShown());
    EXPECT_EQ(CurrencyManager::GetBoosterQuantity(BoostType::SuperStaff), boosters) << "a tutorial booster is free";
    c.after(*this);

    // Done once: the same map again shows no tutorial.
    EnterHotel1(c.levelsWon, c.previous);
    EXPECT_NE(Running(), c.key);
  }
}

// The hotel-completed popup's tutorial: the list replaces the popup (whose
// hide callback, the rest of the chain, does not run) and the second
// hotel's row is pressed.
TEST_F(MapTutorialTest, TheCompletedHotelTutorialLeadsToTheNextHotel) {
  InstallHotel(2);
  Hotel(1)->SetLevel(30);
  EnterHotel1(30, GamePlay::GamePreviousState::Win);
  ASSERT_TRUE(popups().IsActivePopup(UIConstants::UICompletedHotel));
  ASSERT_EQ(Running(), "mcomplete_hotel");
  EXPECT_EQ(Walk("mcomplete_hotel"), 2);
  EXPECT_FALSE(popups().IsActivePopup(UIConstants::UICompletedHotel));
  RunFor(2);
  EXPECT_FALSE(popups().IsActivePopup(UIConstants::UILevelGoal)) << "the first run of the chain ended with the popup";
  EXPECT_EQ(Hotel(2)->UnLock(), 1) << "the tap on the second hotel's row unlocked it";
  EXPECT_TRUE(popups().IsActivePopup(UIConstants::UINavi)) << "the list stays for the player's next tap";
}

TEST_F(MapTutorialTest, AnUpgradeAlreadyBoughtOrADoneTutorialIsNotShown) {
  struct Case {
    const char* key;
    int levelsWon;
    std::function<void()> prepare;
  };
  const auto bought = [](int item) {
    return [item] {
      auto model = map_test::MapTest::Hotel(1)->upgrade.GetModel(item);
      model->level = 2;
      map_test::MapTest::Hotel(1)->upgrade.SaveModel(model);
    };
  };
  const Case cases[] = {
      {"mtut_upgrade", 2, bought(1)},
      {"mtut_lv8", 7, bought(6)},
      {"mtut_play", 1, [] { DataManager::Get()->tutorial.SetInt("mtut_play", 1); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    NewRun();
    AddOverlay();
    c.prepare();
    EnterHotel1(c.levelsWon);
    EXPECT_EQ(Running(), "");
    EXPECT_FALSE(OverlayShown());
  }
}

TEST_F(MapTutorialTest, ATutorialCutShortByARestartRunsAgainFromItsFirstStep) {
  CurrencyManager::SetCoin(1, 5000, false);
  EnterHotel1(2);
  ASSERT_EQ(Running(), "mtut_upgrade");
  ASSERT_TRUE(TapHole());  // the upgrade list opens
  RunFor(0.8);
  ASSERT_EQ(StepAction(), "upgrade_frying_pan");

  RestartGame();
  EXPECT_FALSE(OverlayShown()) << "a new run starts without the old overlay";
  EnterHotel1(2);
  EXPECT_FALSE(Done("mtut_upgrade"));
  ASSERT_EQ(Running(), "mtut_upgrade");
  EXPECT_EQ(StepAction(), "open_upgrade") << "from its first step";
  EXPECT_EQ(Walk("mtut_upgrade"), 4);
  EXPECT_TRUE(Done("mtut_upgrade"));
}

TEST_F(MapTutorialTest, ATutorialStartedWhileAnotherRunsStartsAtItsFirstStep) {
  CurrencyManager::SetCoin(1, 5000, false);
  EnterHotel1(2);
  ASSERT_EQ(Running(), "mtut_upgrade");
  ASSERT_TRUE(TapHole());
  RunFor(0.8);
  ASSERT_EQ(Tutorials()->currentStepIdx, 2);

  // The level-goal tutorial of level 7 takes over at its first step, which
  // the old step index would have skipped to its end.
  ASSERT_TRUE(Tutorials()->IsTutorialTrigger(TUTORIAL_LOCATION::LEVEL_GOAL, 7, 1));
  Tutorials()->StartTutorial(nullptr);
  RunFor(0.8);
  EXPECT_EQ(StepAction(), "use_flash_speed");
  EXPECT_EQ(Tutorials()->currentStepIdx, 1);
  EXPECT_FALSE(Done("mtut_lv7"));
  EXPECT_TRUE(OverlayShown());
}

// A step's action runs once however the player taps: a tap beside the hole
// does nothing when the step does not allow it, and a double tap counts as
// one tap.
TEST_F(MapTutorialTest, TapsOnAFocusedPlaceRunItsActionOnce) {
  CurrencyManager::SetCoin(1, 5000, false);
  EnterHotel1(2);
  ASSERT_EQ(Running(), "mtut_upgrade");
  TapCover();
  EXPECT_EQ(StepAction(), "open_upgrade") << "a tap beside the hole is ignored";
  EXPECT_EQ(UpgradeController::Instance(), nullptr);

  ASSERT_TRUE(TapHole());
  RunFor(0.8);
  ASSERT_EQ(StepAction(), "upgrade_frying_pan");
  const int coins = CurrencyManager::GetCoin(1);
  ASSERT_TRUE(testing_support::Tap(Hole()));
  Step(0.05);
  ASSERT_TRUE(testing_support::Tap(Hole()));  // a double tap
  RunFor(1);
  EXPECT_EQ(Hotel(1)->upgrade.GetModel(1)->level, 2) << "bought once";
  EXPECT_LT(CurrencyManager::GetCoin(1), coins);
  EXPECT_EQ(StepAction(), "speedup_frying_pan") << "one step on";
  EXPECT_EQ(Tutorials()->currentStepIdx, 3);
}

}  // namespace
}  // namespace map_tutorial_test
