/*
 * Linear search by type; the pointer is valid while `datas` stays unchanged.
 */
#include "foundation/tables/table_booster.h"

const BoostData* TableBooster::GetBoostData(int type) const {
  for (const BoostData& row : datas)
    if (row.type == type) return &row;
  return nullptr;
}
