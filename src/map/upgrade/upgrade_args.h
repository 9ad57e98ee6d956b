#pragma once

#include <memory>
#include <string>

#include "map/upgrade/upgrade_config.h"

// The argument record of the upgrade popup.
struct UpgradeArgs {
  int mapId = 0;                        // the hotel
  std::string atlas;                    // not used
  std::shared_ptr<UpgradeConfig> data;  // the hotel's configuration
  int exchangeRate = 0;                 // coins per gem
};
