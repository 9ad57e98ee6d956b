#pragma once

#include <optional>
#include <string>
#include <vector>

#include "foundation/rewards/game_reward_item.h"
#include "foundation/tables/table_base.h"

// One day of the seven-day daily bonus.
struct DailyBonusData {
  int id = 0;  // day number 1 to 7
  std::optional<std::vector<GameRewardItem>> reward;
  std::optional<std::string> icon;  // sprite of the day

  JSON_FIELDS_BEGIN(DailyBonusData)
  JSON_FIELD(id)
  JSON_FIELD(reward)
  JSON_FIELD(icon)
  JSON_FIELDS_END
};

// "table_dailybonus.json", an array of the seven days in order.
class TableDailyBonus : public TableReaders<TableDailyBonus> {
 public:
  static constexpr const char* TABLE_NAME = "table_dailybonus.json";

  int unlockAt = 0;  // not read
  std::vector<DailyBonusData> configs;
  static constexpr std::vector<DailyBonusData> TableDailyBonus::*ROWS = &TableDailyBonus::configs;
};
