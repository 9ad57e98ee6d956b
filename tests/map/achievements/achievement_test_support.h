/*
 * Shared setup for the achievement tests: it builds table rows, installs them as the manager's
 * database, and reads or writes progress in the data store. Rows and progress are kept apart and
 * meet by id, so a test sets up both before it sorts or opens the list.
 */
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "foundation/data/data_manager.h"
#include "foundation/tables/table_achievement.h"
#include "map/achievements/achievement_manager.h"

namespace achievement_test {

// A row with one gem reward per goal (1, 2, 3 ... gems), unless given.
inline AchievementData Row(int id, AchievementType type, int hotelId, std::vector<int> goals,
                           std::optional<std::vector<GameRewardItem>> rewards = std::nullopt) {
  AchievementData row;
  row.id = id;
  row.type = type;
  row.hotelId = hotelId;
  row.goals = std::move(goals);
  // An empty list passed by the caller is kept, which makes steps without rewards. The loop reads
  // row.goals because goals has been moved from.
  if (!rewards) {
    rewards.emplace();
    for (size_t i = 0; i < row.goals.size(); ++i) rewards->push_back(GameRewardItem(RewardType::Gem, int(i) + 1, 0, 0));
  }
  row.rewards = std::move(rewards);
  return row;
}

inline AchievementData Fixed(int id, std::vector<int> goals) {
  return Row(id, AchievementType::Normal, 0, std::move(goals));
}

// The rows the achievement logic works on, as the table loader hands them over.
inline void UseRows(std::vector<AchievementData> rows) {
  // Replaces the pointer instead of editing the rows, so whoever holds the old list still sees it
  // unchanged.
  AchievementManager::database() = std::make_shared<std::vector<AchievementData>>(std::move(rows));
}

inline std::vector<int> Order() {
  std::vector<int> ids;
  // Needs an installed list: a null database would be dereferenced.
  for (const AchievementData& row : *AchievementManager::database()) ids.push_back(row.id);
  return ids;
}

inline DataAchievement& Store() { return DataManager::Get()->achievement; }
inline int Score(int id) { return Store().GetModel(id)->score; }
inline int Claimed(int id) { return Store().GetModel(id)->cls; }
inline void SetProgress(int id, int score, int cls) {
  Store().SetScore(id, score, false);
  Store().SetClaimStep(id, cls, false);
}

}  // namespace achievement_test
