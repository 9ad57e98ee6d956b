#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/rewards/game_reward_item.h"
#include "foundation/tables/achievement_type.h"
#include "foundation/tables/table_base.h"

// One achievement: a goal and a reward per step. Ids 1 to 8 count fixed
// actions over the whole game; rows of the kinds CountFood, CountUpgrade and
// CountWinLevel belong to the hotel `hotelId`.
struct AchievementData {
  int id = 0;
  int hotelId = 0;
  float percentDone = 0;  // computed by the achievement logic
  std::vector<int> goals;
  std::optional<std::vector<GameRewardItem>> rewards;  // one per goal
  AchievementType type = AchievementType::Normal;
  int maxItemUpgrade = 7;                // items a CountUpgrade step requires
  std::vector<std::string> triggerFood;  // foods a CountFood achievement counts

  JSON_FIELDS_BEGIN(AchievementData)
  JSON_FIELD(id)
  JSON_FIELD(hotelId)
  JSON_FIELD(percentDone)
  JSON_FIELD(goals)
  JSON_FIELD(rewards)
  JSON_FIELD(type)
  JSON_FIELD(maxItemUpgrade)
  JSON_FIELD(triggerFood)
  JSON_FIELDS_END
};

// "table_achievement.json", an array. The row list is the one the
// achievement logic works on (and re-orders): shared, not copied.
class TableAchievement : public TableReaders<TableAchievement> {
 public:
  static constexpr const char* TABLE_NAME = "table_achievement.json";
  using Rows = std::shared_ptr<std::vector<AchievementData>>;

  int unlockAt = 0;  // not read
  Rows configs;
  static constexpr Rows TableAchievement::*ROWS = &TableAchievement::configs;

  static void AfterLoad(TableAchievement& table);
};
