// The map opens the daily bonus by itself on the first visit of a day.

#include <gtest/gtest.h>

#include "daily_bonus_test_support.h"
#include "map/daily_bonus/daily_bonus_controller.h"
#include "map/daily_bonus/daily_bonus_item.h"
#include "map/daily_bonus/daily_bonus_manager.h"
#include "screens/popups/popup_test_support.h"
#include "screens/popups/ui_constants.h"
#include "screens/rewards/ui_double_reward.h"
#include "screens/rewards/ui_game_reward.h"
#include "screens/scenes/game_scenes.h"

namespace {

using daily_bonus_test::At;

class DailyBonusMapTest : public popup_test::PopupTest {
 protected:
  void SetUp() override {
    PopupTest::SetUp();
    GameScenes::Register(eng());
  }
  // A visit of the map at `local`, long enough for its popups to open.
  void VisitMap(engine::DateTime local) {
    driver().wallClock().SetLocal(local);
    ASSERT_TRUE(eng().LoadSceneImmediate("Map"));
    RunFor(1);
  }
  auto* Bonus() { return dynamic_cast<DailyBonusController*>(popups().uiPool[UIConstants::UIDailyBonus].get()); }
  // Takes today's reward plainly and claims the box.
  void ClaimPlainly() {
    ASSERT_TRUE(TapBackdrop(Bonus()));
    Step();
    ASSERT_TRUE(Tap(engine::FindObjectOfType<UIDoubleReward>(), "Root/BtnNoThanks"));
    RunFor(2.5);
    ASSERT_TRUE(engine::FindObjectOfType<UIGameReward>()->btnClaim->Click());
    RunFor(1.5);
  }
};

TEST_F(DailyBonusMapTest, TheFirstVisitOfEachDayOpensTheBonusOnceAndLaterVisitsThatDayDoNot) {
  VisitMap(At(2024, 3, 7, 9, 0, 0));
  ASSERT_TRUE(popups().IsActivePopup(UIConstants::UIDailyBonus)) << "the first run";
  EXPECT_EQ(Bonus()->todayItem->data.id, 1);
  ClaimPlainly();
  EXPECT_TRUE(popups().IsNoActivePopup());

  VisitMap(At(2024, 3, 7, 22, 0, 0));
  EXPECT_TRUE(popups().IsNoActivePopup()) << "claimed today";

  VisitMap(At(2024, 3, 8, 0, 5, 0));
  ASSERT_TRUE(popups().IsActivePopup(UIConstants::UIDailyBonus)) << "after midnight";
  EXPECT_EQ(Bonus()->todayItem->data.id, 2);
}

}  // namespace
