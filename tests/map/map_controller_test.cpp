// The map screen's achievements button and dot, in the "Map" scene.

#include <gtest/gtest.h>

#include "achievements/achievement_test_support.h"
#include "map/achievements/achievement_controller.h"
#include "map/achievements/achievement_item.h"
#include "map/daily_bonus/daily_bonus_manager.h"
#include "map/ui_map.h"
#include "screens/popups/popup_test_support.h"
#include "screens/popups/ui_constants.h"
#include "screens/rewards/ui_double_reward.h"
#include "screens/scenes/game_scenes.h"

namespace {

using namespace achievement_test;

// Follows one achievement from claimable to claimed and checks the map's dot at each stage. The
// dot changes when the achievement list is sorted, not at the moment of a claim, so the test sorts
// directly, through the ad counter, and by closing the list.
class MapAchievementsTest : public popup_test::PopupTest {
 protected:
  UIMap* LoadMap() {
    DailyBonusManager::SaveDailyBonusState();  // today's bonus claimed: no popup over the map
    GameScenes::Register(eng());
    EXPECT_TRUE(eng().LoadSceneImmediate("Map"));
    Step();
    return UIMap::Instance();
  }
  static bool Dot(UIMap* map) { return map->notiAchievement->activeSelf(); }
};

TEST_F(MapAchievementsTest, TheDotFollowsClaimableStepsAndTheButtonOpensTheList) {
  // Row 4 has steps at 1 and 3, row 7 a single step at 1. Progress 1 with nothing claimed makes
  // row 7 claimable, so it sorts ahead of row 4.
  UseRows({Fixed(4, {1, 3}), Fixed(7, {1})});
  SetProgress(7, 1, 0);
  UIMap* map = LoadMap();
  ASSERT_NE(map, nullptr);
  EXPECT_TRUE(Dot(map)) << "a step complete when the map starts";
  EXPECT_EQ(Order(), (std::vector<int>{7, 4}));

  SetProgress(7, 1, 1);
  AchievementManager::SortListAchievement();
  EXPECT_FALSE(Dot(map));
  AchievementManager::CountWatchAds();  // on the map the counter sorts, and the dot follows
  EXPECT_TRUE(Dot(map));

  ASSERT_TRUE(map->btnAchievement->Click());
  auto* list = dynamic_cast<AchievementController*>(popups().uiPool[UIConstants::UIAchievement].get());
  ASSERT_NE(list, nullptr);
  Step();
  auto* row = list->scrollView->GetShownItemByIndex(0)->GetComponent<AchievementItem>();
  // One watched ad reached row 4's first step and moved it to the top. Once that is claimed, the
  // next step needs 3, so nothing claimable remains and the dot can go out.
  ASSERT_EQ(row->currentData.id, 4);
  ASSERT_TRUE(Tap(row, "BtnClaim"));
  Step();
  ASSERT_TRUE(Tap(engine::FindObjectsOfType<UIDoubleReward>().front(), "Root/BtnNoThanks"));
  RunFor(0.5);
  EXPECT_TRUE(Dot(map)) << "the list is open: nothing sorted yet";
  ASSERT_TRUE(Tap(list, "Root/BtnClose"));
  RunFor(0.5);
  EXPECT_TRUE(popups().IsNoActivePopup());
  EXPECT_FALSE(Dot(map)) << "closing the list sorted it";
}

}  // namespace
