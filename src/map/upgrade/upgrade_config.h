#pragma once

#include <vector>

#include "map/upgrade/upgrade_data.h"
#include "platform/json/record.h"

// The upgrade configuration of one hotel: its rows in list order (the order
// of the upgrade list and of every scan) and the coins one gem replaces.
struct UpgradeConfig {
  int exchangeRate = 0;  // coins per gem; 0 or less: missing coins cannot be paid with gems
  std::vector<UpgradeData> data;

  JSON_FIELDS_BEGIN(UpgradeConfig)
  JSON_FIELD(exchangeRate)
  JSON_FIELD(data)
  JSON_FIELDS_END
};
