#pragma once

#include <vector>

#include "foundation/tables/table_base.h"
#include "foundation/tables/unlock_data.h"

// Which hotels get which starter packs, and from which level
// ("table_starterpack_config.json", one object). Every list starts empty.
class TableStarterPackConfig : public TableReaders<TableStarterPackConfig> {
 public:
  static constexpr const char* TABLE_NAME = "table_starterpack_config.json";

  std::vector<int> exclude_hotel;  // hotels that never get a starter pack
  std::vector<int> pack1_exclude;  // without the welcome pack
  std::vector<int> pack2_exclude;  // without the super pack
  std::vector<int> pack3_exclude;  // without the mega pack
  // Per hotel, the first rule naming it: the level from which its packs are
  // offered. A hotel without a rule gets none.
  std::vector<UnlockData> unlock_config;

  JSON_FIELDS_BEGIN(TableStarterPackConfig)
  JSON_FIELD(exclude_hotel)
  JSON_FIELD(pack1_exclude)
  JSON_FIELD(pack2_exclude)
  JSON_FIELD(pack3_exclude)
  JSON_FIELD(unlock_config)
  JSON_FIELDS_END
};
