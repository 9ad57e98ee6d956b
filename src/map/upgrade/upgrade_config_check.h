#pragma once

#include <string>
#include <vector>

#include "map/upgrade/upgrade_config.h"

// What the upgrade rules expect of a configuration: every row named, one
// row per level of an item numbered 1, 2, ... without gaps, the rows of an
// item sharing their name and unlock level, a name used by one item only,
// targetIds naming hidden items of the file, no negative price. Each
// problem is "row <index> (id <id>): <what>"; empty when the file is usable.
std::vector<std::string> CheckUpgradeConfig(const UpgradeConfig& config);

struct UpgradeLimits {
  static constexpr int kMaxRows = 1000;
  static constexpr int kMaxLevel = 50;
};
