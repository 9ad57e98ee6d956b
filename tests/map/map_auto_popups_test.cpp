// The chain of automatic popups on entering the map: which popups open, in
// which order, for given stored states; a step whose popup cannot open
// passes the chain on; a chain step that outlives the scene does nothing.

#include <gtest/gtest.h>

#include <algorithm>

#include "foundation/currency/currency_manager.h"
#include "foundation/utils/date_time_utils.h"
#include "map/map_test_support.h"
#include "map/upgrade/upgrade_claim_controller.h"
#include "platform/engine/clock.h"
#include "screens/popups/ui_constants.h"

namespace {

using GamePlay::GamePlayManager;
using GamePlay::GamePreviousState;

// Each case stores a hotel, a level and the last result, loads the map scene, dismisses the popups
// one by one and compares their names, in order, with the expected list. That state has to be in
// place before the scene loads, because entering the map starts the chain. Whether a step can open
// depends on its template file, so cases write or remove templates to steer the chain; this one is
// a bare claim popup with just a close button. Two further tests close a popup after its scene has
// been replaced, and run the chain twice within one visit.
constexpr const char* kClaimPopup = R"json({
  "name": "Claim", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
  "components": [{"type": "Canvas"}, {"type": "UpgradeClaimController", "fields": {"btnClose": {"ref": "close"}}}],
  "children": [{"name": "BtnClose", "id": "close", "rect": {"sizeDelta": [100, 100]},
                "components": [{"type": "Image"}, {"type": "Button"}]}]
})json";

// The two template helpers are made public because the cases' lambdas receive a MapChainTest& and
// live inside a class derived from it, where protected members cannot be called through a
// reference to the base.
class MapChainTest : public map_test::MapTest {
 public:
  using MapTest::RemoveTemplate;
  using MapTest::WriteTemplate;

 protected:
  // The claim popup hands the chain on when it has nothing more to claim.
  std::vector<std::string> Drive() {
    std::vector<std::string> seen;
    // Each round handles at most one popup or reward box. The first round in which nothing opens
    // ends the run, and the cap of 12 stops a chain that keeps reopening popups from looping
    // forever.
    for (int round = 0; round < 12; ++round) {
      std::vector<std::string> part = DriveChain(1);
      if (part.empty()) break;
      seen.insert(seen.end(), part.begin(), part.end());
    }
    return seen;
  }
};

TEST_F(MapChainTest, PopupsOpenInChainOrderForTheStoredState) {
  struct Case {
    const char* name;
    int hotel;
    // Levels already won: with 5 in hotel 1, level 6 is next and the starter pack is due.
    int level;
    GamePreviousState previous;
    // Runs last before the map loads, so it can override the templates and stored values the loop
    // has just set.
    std::function<void(MapChainTest&)> prepare;
    std::vector<std::string> expected;
  };
  const auto none = [](MapChainTest&) {};
  const std::string goal = UIConstants::UILevelGoal, soon = UIConstants::UIComingSoon,
                    done = UIConstants::UICompletedHotel, navi = UIConstants::UINavi,
                    claim = UIConstants::UIUpgradeClaim, upgrade = UIConstants::UIUpgrade,
                    pack = UIConstants::UIStarterPack;
  const Case cases[] = {
      {"nothing due", 1, 3, GamePreviousState::None, none, {}},
      {"after a won level the next level's goal", 1, 3, GamePreviousState::Win, none, {goal}},
      {"after a loss nothing", 1, 3, GamePreviousState::NotEnoughKey, none, {}},
      {"a starter pack due opens first", 1, 5, GamePreviousState::Win, none, {pack, goal}},
      {"a completed hotel leads to the hotel list and ends the run",
       1,
       30,
       GamePreviousState::Win,
       [](MapChainTest&) { DataManager::Get()->tutorial.SetInt("mcomplete_hotel", 1); },
       {pack, done, navi}},
      {"a completed hotel's tutorial takes the player on: the run ends with the popup",
       1,
       30,
       GamePreviousState::Win,
       none,
       {pack, done}},
      {"the last hotel completed: coming soon, its reward, then the goal",
       3,
       20,
       GamePreviousState::Win,
       none,
       {pack, soon, "RewardBox", goal}},
      {"a new hotel's reward, then the chain again from the top",
       2,
       0,
       GamePreviousState::Win,
       none,
       {"RewardBox", goal}},
      {"a completed-hotel popup that cannot open passes on",
       1,
       30,
       GamePreviousState::Win,
       [](MapChainTest& t) { t.RemoveTemplate(UIConstants::UICompletedHotel); },
       {pack, goal}},
      {"a delivery to claim waits for the claim popup",
       1,
       3,
       GamePreviousState::Win,
       [](MapChainTest&) {
         auto model = map_test::MapTest::Hotel(1)->upgrade.GetModel(1);
         model->level = 3;
         // A time one minute in the past, together with claim_dv at 0, makes the delivery
         // claimable as soon as the map opens, without running the clock.
         model->time_dv = DateTimeUtils::ToStoredText(engine::DeviceClock::LocalNow().AddSeconds(-60));
         model->claim_dv = 0;
         map_test::MapTest::Hotel(1)->upgrade.SaveModel(model);
       },
       {claim, goal}},
      {"a delivery popup that cannot open passes on",
       1,
       3,
       GamePreviousState::Win,
       [](MapChainTest& t) {
         // The loop has just written this template. Left in place, it would give {claim, goal}
         // instead of {goal}.
         t.RemoveTemplate(UIConstants::UIUpgradeClaim);
         auto model = map_test::MapTest::Hotel(1)->upgrade.GetModel(1);
         model->level = 3;
         model->time_dv = DateTimeUtils::ToStoredText(engine::DeviceClock::LocalNow().AddSeconds(-60));
         map_test::MapTest::Hotel(1)->upgrade.SaveModel(model);
       },
       {goal}},
      {"an upgrade within reach after a level is suggested before the goal",
       1,
       3,
       GamePreviousState::Win,
       [](MapChainTest& t) {
         // The loop removes this template for each case, so coins alone would not bring the popup
         // up; the last case relies on exactly that.
         t.WriteTemplate(UIConstants::UIUpgrade, popup_test::kPlainPopup);
         CurrencyManager::AddCoin(1, 100000, false);
       },
       {upgrade, goal}},
      {"the due starter pack, the rating reward, then the rate popup, then the goal",
       1,
       6,
       GamePreviousState::Win,
       [](MapChainTest&) {
         // PrepareRun marks both rating keys as done to keep the prompts out of other cases;
         // zeroing them lets the prompts into the chain again.
         DataManager::Get()->common.SetInt(UISupport::KeyClaimRate, 0);
         DataManager::Get()->common.SetInt(UISupport::KeyRate, 0);
       },
       {pack, UIConstants::UIRewardRate, UIConstants::UIRate, goal}},
      {"an upgrade popup that cannot open passes on",
       1,
       3,
       GamePreviousState::Win,
       [](MapChainTest&) { CurrencyManager::AddCoin(1, 100000, false); },
       {goal}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NewRun();
    // NewRun restores missing templates but skips files that exist, so one written by an earlier
    // case would survive. Setting both here gives each case the same start: claim can open,
    // upgrade cannot.
    WriteTemplate(UIConstants::UIUpgradeClaim, kClaimPopup);
    RemoveTemplate(UIConstants::UIUpgrade);
    if (c.hotel != 1) InstallHotel(c.hotel);
    Hotel(c.hotel)->SetUnLock(1);
    Hotel(c.hotel)->SetLevel(c.level);
    StayIn(c.hotel);
    GamePlayManager::previousState = c.previous;
    // Must follow NewRun, which replaces the preference store and would discard anything saved
    // earlier, and must precede EnterMap.
    c.prepare(*this);
    ASSERT_NE(EnterMap(), nullptr);
    const std::vector<std::string> seen = Drive();
    EXPECT_EQ(seen, c.expected);
    const bool goalShown = std::find(seen.begin(), seen.end(), goal) != seen.end();
    // Win survives only if the goal never opened. {pack, done, navi} leaves it set, so both sides
    // are true; {goal} clears it, so both are false. A case that did not start from Win must not
    // end with it.
    EXPECT_EQ(GamePlayManager::previousState.get() == GamePreviousState::Win,
              c.previous == GamePreviousState::Win && !goalShown)
        << "the goal step resets the won state";
  }
}

}  // namespace

namespace {

// The upgrade suggestion hands the rest of the chain (the next level's goal)
// to its popup; the popup outlives the scene it was opened in.
TEST_F(MapChainTest, AChainStepRunAfterItsSceneIsGoneDoesNothing) {
  WriteTemplate(UIConstants::UIUpgrade, popup_test::kPlainPopup);
  CurrencyManager::AddCoin(1, 100000, false);
  Hotel(1)->SetLevel(3);
  StayIn(1);
  GamePlayManager::previousState = GamePreviousState::Win;
  ASSERT_NE(EnterMap(), nullptr);
  RunFor(0.5);
  UIPopup* upgrade = TopPopup();
  ASSERT_NE(upgrade, nullptr);
  ASSERT_EQ(upgrade->popupName, UIConstants::UIUpgrade);

  GamePlayManager::previousState = GamePreviousState::None;  // the new visit has nothing to show
  ASSERT_NE(EnterMap(), nullptr);
  RunFor(0.5);
  // Win is set again so that a stale goal step would have something to show; with None left in
  // place the test could pass even if the step ran.
  GamePlayManager::previousState = GamePreviousState::Win;
  upgrade->OnClickBtnClose();
  RunFor(1);
  EXPECT_EQ(TopPopup(), nullptr) << "the old visit's goal step must not run";
  // A goal step that ran would also reset this state, so the check catches it even if no popup
  // became visible.
  EXPECT_EQ(GamePlayManager::previousState.get(), GamePreviousState::Win);
}

// The upgrade suggestion opens at most once per visit, however often the chain runs.
TEST_F(MapChainTest, TheUpgradeSuggestionOpensOncePerVisit) {
  WriteTemplate(UIConstants::UIUpgrade, popup_test::kPlainPopup);
  CurrencyManager::AddCoin(1, 100000, false);
  Hotel(1)->SetLevel(3);
  StayIn(1);
  // After a loss the goal does not open, which leaves the upgrade suggestion as the one popup to
  // count.
  GamePlayManager::previousState = GamePreviousState::NotEnoughKey;
  MapController* map = EnterMap();
  ASSERT_NE(map, nullptr);
  EXPECT_EQ(DriveChain(), std::vector<std::string>{UIConstants::UIUpgrade});
  // Starts the chain again in the same visit. The popup was closed without buying, so the coins
  // still suffice and only the once-per-visit limit holds it back.
  map->CanAutoPopupList();
  EXPECT_EQ(DriveChain(), std::vector<std::string>{});
  ASSERT_NE(EnterMap(), nullptr);
  EXPECT_EQ(DriveChain(), std::vector<std::string>{UIConstants::UIUpgrade}) << "a new visit may suggest again";
}

}  // namespace
