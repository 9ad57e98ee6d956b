#pragma once

#include <string>
#include <vector>

#include "map/upgrade/upgrade_config.h"

// What the upgrade rules expect of a configuration before the game uses it
// (downloads are not trusted): every row named, one row per level of an item
// numbered 1, 2, ... without gaps, the rows of an item sharing their name and
// unlock level, no negative price (a cost below 0 would pay the player).
// Each problem is "row <index> (id <id>): <what>"; empty when it is usable.
std::vector<std::string> CheckUpgradeConfig(const UpgradeConfig& config);
// What authored content keeps on top, for the build's check: a name used by
// one item only, the rows of an item sharing `hide`, targetIds naming hidden
// items of the file.
std::vector<std::string> CheckUpgradeAuthoring(const UpgradeConfig& config);

struct UpgradeLimits {
  static constexpr int kMaxRows = 1000;
  static constexpr int kMaxLevel = 50;
};
