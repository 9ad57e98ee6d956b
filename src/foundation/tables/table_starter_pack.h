#pragma once

#include <optional>
#include <string>
#include <vector>

#include "foundation/rewards/game_reward_item.h"
#include "foundation/tables/table_base.h"

// One hotel's row of a starter pack.
struct StarterPackData {
  int hotelId = 0;
  std::optional<std::string> productId;
  float price = 0;  // US dollars
  int sale = 0;     // sale percentage of the row
  std::optional<std::vector<GameRewardItem>> rewards;

  JSON_FIELDS_BEGIN(StarterPackData)
  JSON_FIELD(hotelId)
  JSON_FIELD(productId)
  JSON_FIELD(price)
  JSON_FIELD(sale)
  JSON_FIELD(rewards)
  JSON_FIELDS_END
};

// The shape shared by the three per-hotel starter packs (one object each).
struct TableStarterPackBase {
  int countDown = 3600;                                 // seconds on offer once started for a hotel
  int sale = 65;                                        // pack-wide sale percentage
  std::optional<std::vector<StarterPackData>> configs;  // one row per hotel
  int version = 0;                                      // not read

  JSON_FIELDS_BEGIN(TableStarterPackBase)
  JSON_FIELD(countDown)
  JSON_FIELD(sale)
  JSON_FIELD(configs)
  JSON_FIELD(version)
  JSON_FIELDS_END
};

// Offered in this order for each hotel; the fields are the shared ones.
class TableStarterPackWelcome : public TableStarterPackBase, public TableReaders<TableStarterPackWelcome> {
 public:
  static constexpr const char* TABLE_NAME = "table_starterpack_welcome.json";
};

class TableStarterPackSuper : public TableStarterPackBase, public TableReaders<TableStarterPackSuper> {
 public:
  static constexpr const char* TABLE_NAME = "table_starterpack_super.json";
};

class TableStarterPackMega : public TableStarterPackBase, public TableReaders<TableStarterPackMega> {
 public:
  static constexpr const char* TABLE_NAME = "table_starterpack_mega.json";
};
