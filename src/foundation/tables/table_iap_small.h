#pragma once

#include <vector>

#include "foundation/tables/table_base.h"

// A range of missing gems and the two gem packs offered for it. Type -1
// covers every shortfall below the amount of pack `check_pack1`; any other
// type the shortfalls from that amount up to, not including, the amount of
// pack `check_pack2`.
struct IAPSmallData {
  int type = 0;
  int check_pack1 = 0;
  int check_pack2 = 0;
  int show_pack1 = 0;
  int show_pack2 = 0;
  int more_offer = 0;  // not read

  JSON_FIELDS_BEGIN(IAPSmallData)
  JSON_FIELD(type)
  JSON_FIELD(check_pack1)
  JSON_FIELD(check_pack2)
  JSON_FIELD(show_pack1)
  JSON_FIELD(show_pack2)
  JSON_FIELD(more_offer)
  JSON_FIELDS_END
};

// "table_iap_small.json", an array; the last matching row wins.
class TableIAPSmall : public TableReaders<TableIAPSmall> {
 public:
  static constexpr const char* TABLE_NAME = "table_iap_small.json";

  std::vector<IAPSmallData> configs;
  static constexpr std::vector<IAPSmallData> TableIAPSmall::*ROWS = &TableIAPSmall::configs;
};
