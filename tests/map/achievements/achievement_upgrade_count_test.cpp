/*
 * Checks how bought hotel items become the score of a CountUpgrade achievement. The fixture
 * installs a hotel configuration and one achievement row, Own stores purchases with a delivery
 * time, and Recount makes the manager count and returns the stored score. The number of claimed
 * steps selects the level an item must have, so the same purchases can give different scores.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "achievement_test_support.h"
#include "foundation/utils/date_time_utils.h"
#include "map/upgrade/upgrade_manager.h"
#include "map/upgrade/upgrade_utils.h"
#include "platform/engine/clock.h"
#include "support/engine_fixture.h"

namespace {

using namespace achievement_test;

// Hotel 1 lists seven items (ids 1 to 7) with four levels each; its upgrade
// achievement asks all seven for level 2, then 3, then their highest.
class AchievementUpgradeCountTest : public testing_support::EngineTest {
 protected:
  AchievementUpgradeCountTest() {
    DataManager::Get();
    Step();
    auto config = std::make_shared<UpgradeConfig>();
    for (int id = 1; id <= 7; ++id)
      for (int level = 1; level <= 4; ++level) {
        UpgradeData row;
        row.id = id;
        row.configName = "item_" + std::to_string(id);
        row.level = level;
        row.unlockAt = 1;
        config->data.push_back(row);
      }
    // The key 1 has to match the hotelId of the row below and the hotel that Recount asks for.
    UpgradeManager::dictUpgradeConfig.get()[1] = config;
    UseRows({Row(102, AchievementType::CountUpgrade, 1, {2, 3, 4})});
  }
  // Item `id` bought up to `level`; the last level still on its way for `dueIn` seconds.
  static void Own(int id, int level, double dueIn = -1) {
    // The default of -1 puts the delivery a second in the past, so the level is owned at once; 60
    // leaves it a minute away.
    auto model = DataManager::Get()->GetDataUpgrade(1)->GetModel(id);
    model->level = level;
    model->time_dv = DateTimeUtils::ToStoredText(engine::DeviceClock::LocalNow().AddSeconds(dueIn));
    DataManager::Get()->GetDataUpgrade(1)->SaveModel(model);
  }
  static int Recount() {
    AchievementManager::CheckUpgradeByHotel(1);
    return Score(102);
  }
  static const AchievementData& Row102() { return (*AchievementManager::database())[0]; }
};

TEST_F(AchievementUpgradeCountTest, AStepCountsItemsOwningItsLevelAndADeliveryOnItsWayDoesNotYet) {
  EXPECT_EQ(Recount(), 0);
  for (int id = 1; id <= 6; ++id) Own(id, 2);
  Own(7, 2, 60);
  EXPECT_EQ(Recount(), 6) << "item 7's level 2 is still travelling";
  // HasCompleteItem follows the last sort, not the last count, so each recount is followed by a
  // sort. Six of seven items are not enough for the dot.
  AchievementManager::SortListAchievement();
  EXPECT_FALSE(AchievementManager::HasCompleteItem());
  Own(7, 2);
  EXPECT_EQ(Recount(), 7);
  AchievementManager::SortListAchievement();
  EXPECT_TRUE(AchievementManager::HasCompleteItem());

  // The claim counts again for the next step's level.
  Own(1, 3);
  // The next step asks for level 3, which item 1 alone has, so the score falls from 7 to 1.
  ASSERT_TRUE(AchievementManager::ClaimStep(Row102(), 0, false));
  EXPECT_EQ(Claimed(102), 1);
  EXPECT_EQ(Score(102), 1);
}

TEST_F(AchievementUpgradeCountTest, TheLastStepCountsItemsAtTheirHighestLevel) {
  // Two claimed steps open the third, whose goal 4 is the top level in this configuration.
  SetProgress(102, 0, 2);
  for (int id = 1; id <= 5; ++id) Own(id, 4);
  Own(6, 3);
  Own(7, 4, 60);
  EXPECT_EQ(Recount(), 5) << "item 6 is one short, item 7 still on its way";

  // Three of three steps are claimed, so the count is skipped: the score stays 5 although all
  // seven items are now at level 4.
  SetProgress(102, 5, 3);
  Own(6, 4);
  Own(7, 4);
  EXPECT_EQ(Recount(), 5) << "all steps claimed: the score stays";

  SetProgress(102, 0, 0);
  UpgradeManager::dictUpgradeConfig.get()[1] = std::make_shared<UpgradeConfig>();
  EXPECT_EQ(Recount(), 0) << "a hotel without items counts none";
  // Compares the whole stored text, so a write to any achievement would be noticed, not just one
  // to row 102.
  const std::string before = Store().AchievementDataToJson();
  AchievementManager::CheckUpgradeByHotel(2);
  EXPECT_EQ(Store().AchievementDataToJson(), before) << "a hotel without the achievement";
}

}  // namespace
