#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/rewards/game_reward_item.h"
#include "foundation/tables/table_base.h"

// One hotel of the map table; the table's order is the hotel sequence.
struct MapData {
  int hotel_id = 0;  // 1 is the first hotel
  int region_id = 0;
  int type = 0;                                        // not read
  std::optional<std::string> name;                     // not read
  int required_key = 0;                                // not read
  int default_unlock = 0;                              // not read
  int total_level = 0;                                 // authored levels of the hotel
  std::optional<std::string> icon_url;                 // icon of the hotel list, fetched once and cached
  std::optional<std::vector<GameRewardItem>> rewards;  // granted when the hotel is first entered

  MapData() = default;
  MapData(int hotelId, int regionId) : hotel_id(hotelId), region_id(regionId) {}

  JSON_FIELDS_BEGIN(MapData)
  JSON_FIELD(hotel_id)
  JSON_FIELD(region_id)
  JSON_FIELD(type)
  JSON_FIELD(name)
  JSON_FIELD(required_key)
  JSON_FIELD(default_unlock)
  JSON_FIELD(total_level)
  JSON_FIELD(icon_url)
  JSON_FIELD(rewards)
  JSON_FIELDS_END
};

// The hotels ("table_map.json", an array of rows). The row list is shared
// with the hotel queries, which receive it on every load.
class TableMap : public TableReaders<TableMap> {
 public:
  static constexpr const char* TABLE_NAME = "table_map.json";
  using Rows = std::shared_ptr<std::vector<MapData>>;

  Rows datas;
  static constexpr Rows TableMap::*ROWS = &TableMap::datas;

  static void AfterLoad(TableMap& table);
};
