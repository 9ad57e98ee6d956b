/*
 * Checks how AchievementManager rates the open step of a row and orders the rows by that rating.
 * Tests install rows, store scores and claimed steps, sort, and then read percentDone, the order
 * and HasCompleteItem. The sort is what brings these up to date, so it has to run again after
 * progress changes or a claim.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "achievement_test_support.h"
#include "support/engine_fixture.h"

namespace {

using namespace achievement_test;

class AchievementProgressTest : public testing_support::EngineTest {
 protected:
  AchievementProgressTest() {
    DataManager::Get();
    Step();
  }
};

TEST_F(AchievementProgressTest, TheOpenStepsProgressBelowAtAndPastItsGoal) {
  // Both are markers, not fractions. They sort behind real progress, with finished rows ahead of
  // those that have no usable goal.
  const float none = AchievementManager::kNoProgress;
  const float done = AchievementManager::kAllClaimed;
  struct Case {
    const char* name;
    AchievementType type;
    std::vector<int> goals;
    // For CountUpgrade the goal is an item level and the score a number of items, measured against
    // the hotel's seven: 6 gives 6/7 whatever the level.
    int score;
    // Picks the goal to measure against: with goals 10 and 20 and one step claimed, 15 is 15/20,
    // or 0.75. A value at or past the number of goals means that all is claimed.
    int cls;
    float percent;
    bool dot;
  } cases[] = {
      {"below the first goal", AchievementType::Normal, {10, 20}, 9, 0, 0.9f, false},
      {"at the first goal", AchievementType::Normal, {10, 20}, 10, 0, 1, true},
      {"past it", AchievementType::Normal, {10, 20}, 25, 0, 2.5f, true},
      {"second step below", AchievementType::Normal, {10, 20}, 15, 1, 0.75f, false},
      {"second step at", AchievementType::Normal, {10, 20}, 20, 1, 1, true},
      {"all claimed", AchievementType::Normal, {10, 20}, 99, 2, done, false},
      {"no steps at all", AchievementType::Normal, {}, 5, 0, done, false},
      {"a save claiming past the table", AchievementType::Normal, {10}, 5, 3, done, false},
      {"items short of the step's count", AchievementType::CountUpgrade, {2, 3}, 6, 0, 6.f / 7, false},
      {"all items at the step's level", AchievementType::CountUpgrade, {2, 3}, 7, 1, 1, true},
      {"a goal of 0, nothing counted", AchievementType::Normal, {0, 5}, 0, 0, none, false},
      {"a goal of 0, something counted", AchievementType::Normal, {0, 5}, 3, 0, none, false},
      {"a negative goal", AchievementType::Normal, {-4}, 3, 0, none, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    UseRows({Row(1, c.type, 0, c.goals)});
    SetProgress(1, c.score, c.cls);
    AchievementManager::SortListAchievement();
    const float percent = (*AchievementManager::database())[0].percentDone;
    // Dividing 0 by a goal of 0 would give NaN, which compares false with every number and would
    // break the ordering that a sort relies on.
    EXPECT_FALSE(std::isnan(percent));
    EXPECT_FLOAT_EQ(percent, c.percent);
    EXPECT_EQ(AchievementManager::HasCompleteItem(), c.dot);
  }
}

TEST_F(AchievementProgressTest, TheSortPutsTheMostAdvancedFirstKeepsTiesAndAZeroGoalLast) {
  // Row 6 is given no progress, so it stands at 0 of 10, still ahead of finished rows.
  UseRows({Fixed(1, {10}), Fixed(2, {0}), Fixed(3, {10}), Fixed(4, {10}), Fixed(5, {4}), Fixed(6, {10})});
  SetProgress(1, 5, 0);  // 0.5
  SetProgress(2, 0, 0);  // no fraction
  SetProgress(3, 9, 1);  // all claimed
  SetProgress(4, 5, 0);  // 0.5, after 1
  SetProgress(5, 4, 0);  // 1
  // Keeps hold of the list from before the sort, to show that sorting puts a new list in place
  // instead of moving rows under a reader.
  const TableAchievement::Rows shown = AchievementManager::database();
  EXPECT_FALSE(AchievementManager::HasCompleteItem()) << "nothing before the first sort";

  AchievementManager::SortListAchievement();
  EXPECT_EQ(Order(), (std::vector<int>{5, 1, 4, 6, 3, 2}));
  EXPECT_TRUE(AchievementManager::HasCompleteItem());
  std::vector<int> before;
  for (const AchievementData& row : *shown) before.push_back(row.id);
  EXPECT_EQ(before, (std::vector<int>{1, 2, 3, 4, 5, 6})) << "a holder of the old list keeps its order";

  // Row 5 leads after the sort. Claiming its one step turns it from 1.0 to all claimed, so it
  // drops behind row 6 but stays ahead of row 3, which it preceded in the last order.
  AchievementManager::ClaimStep((*AchievementManager::database())[0], 0, false);
  AchievementManager::SortListAchievement();
  EXPECT_EQ(Order(), (std::vector<int>{1, 4, 6, 5, 3, 2}));
  EXPECT_FALSE(AchievementManager::HasCompleteItem());
}

TEST_F(AchievementProgressTest, WithoutTableRowsNothingSortsAndNoDotShows) {
  // database() hands out a reference, so it can be set to null here; sorting must accept that and
  // leave it null.
  AchievementManager::database() = nullptr;
  AchievementManager::SortListAchievement();
  EXPECT_FALSE(AchievementManager::HasCompleteItem());
  EXPECT_EQ(AchievementManager::database(), nullptr);
}

}  // namespace
