/*
 * Looks up the upgrade row of a configuration name through UpgradeManager and takes the level from
 * it, with 1 as the fallback.
 */
#include "level/rules/upgrade_gameplay_manager.h"

#include "map/upgrade/upgrade_manager.h"

namespace GamePlay {

std::optional<UpgradeData> UpgradeGameplayManager::GetUpgradeConfig(const std::string& configName) {
  return UpgradeManager::GetUpgradeData(configName, -1);
}

int UpgradeGameplayManager::GetLevelUpgradeByConfigName(const std::string& configName) {
  std::optional<UpgradeData> row = GetUpgradeConfig(configName);
  return row ? row->level : 1;
}

}  // namespace GamePlay
