#include "map/upgrade/upgrade_manager.h"

std::shared_ptr<UpgradeConfig> UpgradeManager::GetUpgradeDatas(int id) {
  auto it = configs->find(id);
  return it == configs->end() ? nullptr : it->second;
}
