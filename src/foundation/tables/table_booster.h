#pragma once

#include <optional>
#include <string>
#include <vector>

#include "foundation/tables/table_base.h"

// One booster ("table_booster.json" row).
struct BoostData {
  int type = 0;                     // BoostType number
  std::optional<std::string> name;  // term of the booster's name
  std::optional<std::string> des;   // term of its description
  int unlockAtLvl = 0;              // level of `hotelId` from which it is unlocked
  int regionId = 0;
  int hotelId = 0;
  std::optional<std::string> img;  // sprite of the booster
  int cost = 0;                    // gems of one purchase
  int quantity = 0;                // boosters one purchase gives

  JSON_FIELDS_BEGIN(BoostData)
  JSON_FIELD(type)
  JSON_FIELD(name)
  JSON_FIELD(des)
  JSON_FIELD(unlockAtLvl)
  JSON_FIELD(regionId)
  JSON_FIELD(hotelId)
  JSON_FIELD(img)
  JSON_FIELD(cost)
  JSON_FIELD(quantity)
  JSON_FIELDS_END
};

// The boosters ("table_booster.json", an array of rows).
class TableBooster : public TableReaders<TableBooster> {
 public:
  static constexpr const char* TABLE_NAME = "table_booster.json";

  std::vector<BoostData> datas;
  static constexpr std::vector<BoostData> TableBooster::*ROWS = &TableBooster::datas;

  // The first row, in file order, of the given BoostType number; none when no row matches.
  const BoostData* GetBoostData(int type) const;
};
