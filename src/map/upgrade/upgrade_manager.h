#pragma once

#include <map>
#include <memory>

#include "map/upgrade/upgrade_config.h"
#include "platform/engine/run_static.h"

// The upgrade system. Minimal until it is built: configurations are held by
// hotel id for the run; none is read from files yet, so a hotel has one only
// when something put it there.
class UpgradeManager {
 public:
  // The configuration of hotel `id`, or nothing.
  static std::shared_ptr<UpgradeConfig> GetUpgradeDatas(int id);

  static inline engine::RunStatic<std::map<int, std::shared_ptr<UpgradeConfig>>> configs;
};
