#pragma once

#include <optional>
#include <string>
#include <vector>

#include "foundation/rewards/game_reward_item.h"
#include "foundation/tables/table_base.h"
#include "foundation/tables/unlock_data.h"

// The seasonal offer ("table_easter_day.json", one object), sold between
// `time_start` and `time_end` ("yyyy/MM/dd HH:mm:ss", server time).
class TableEasterDay : public TableReaders<TableEasterDay> {
 public:
  static constexpr const char* TABLE_NAME = "table_easter_day.json";

  int enable = 1;  // 1 = the offer may show
  int sale = 65;   // sale percentage shown
  std::optional<std::string> time_start;
  std::optional<std::string> time_end;
  std::optional<std::string> product_id;
  float price = 0;                   // not read
  std::optional<UnlockData> unlock;  // the offer needs this rule to be met
  std::optional<std::vector<GameRewardItem>> reward;

  JSON_FIELDS_BEGIN(TableEasterDay)
  JSON_FIELD(enable)
  JSON_FIELD(sale)
  JSON_FIELD(time_start)
  JSON_FIELD(time_end)
  JSON_FIELD(product_id)
  JSON_FIELD(price)
  JSON_FIELD(unlock)
  JSON_FIELD(reward)
  JSON_FIELDS_END
};
