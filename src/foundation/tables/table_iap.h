#pragma once

#include <optional>
#include <string>
#include <vector>

#include "foundation/tables/table_base.h"

// One store product; loaded with the other tables, read by nothing.
struct IAPModel {
  std::optional<std::string> id;
  int type = 0;

  JSON_FIELDS_BEGIN(IAPModel)
  JSON_FIELD(id)
  JSON_FIELD(type)
  JSON_FIELDS_END
};

// "table_iap.json", an array of store products.
class TableIAP : public TableReaders<TableIAP> {
 public:
  static constexpr const char* TABLE_NAME = "table_iap.json";

  std::vector<IAPModel> configs;
  static constexpr std::vector<IAPModel> TableIAP::*ROWS = &TableIAP::configs;
};
