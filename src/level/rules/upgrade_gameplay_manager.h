#pragma once

#include <optional>
#include <string>

#include "map/upgrade/upgrade_data.h"

namespace GamePlay {

// The upgrade lookups of floor items, for the current hotel.
class UpgradeGameplayManager {
 public:
  // The row in effect for that configuration name, or nothing.
  static std::optional<UpgradeData> GetUpgradeConfig(const std::string& configName);
  // The row's level; 1 without a row.
  static int GetLevelUpgradeByConfigName(const std::string& configName);
  static int GetQuantityItem(const std::string& configName) { return 1; }
};

}  // namespace GamePlay
