#pragma once

#include "platform/json/record.h"

// The upgrade configuration of one hotel. Minimal until the upgrade system
// is built: only the exchange rate exists.
struct UpgradeConfig {
  int exchangeRate = 0;  // coins per gem of the hotel's upgrades

  JSON_FIELDS_BEGIN(UpgradeConfig)
  JSON_FIELD(exchangeRate)
  JSON_FIELDS_END
};
