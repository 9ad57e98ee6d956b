/*
 * Walks a hotel's upgrade rows and gathers broken rules as lines of text, so one run reports many
 * problems instead of stopping at the first. Both checks keep the first row of each item in a map
 * by id and hold its later rows against it. Rules that need the whole list, such as gapless levels
 * or existing targets, wait for a second loop after all rows are in.
 */
#include "map/upgrade/upgrade_config_check.h"

#include <algorithm>
#include <map>
#include <set>

namespace {

std::string Where(size_t index, const UpgradeData& row) {
  return "row " + std::to_string(index) + " (id " + std::to_string(row.id) + "): ";
}

}  // namespace

std::vector<std::string> CheckUpgradeConfig(const UpgradeConfig& config) {
  std::vector<std::string> problems;
  if (static_cast<int>(config.data.size()) > UpgradeLimits::kMaxRows)
    problems.push_back("more than " + std::to_string(UpgradeLimits::kMaxRows) + " rows");
  std::map<int, const UpgradeData*> firstOf;
  std::map<int, std::set<int>> levelsOf;
  for (size_t i = 0; i < config.data.size(); ++i) {
    const UpgradeData& row = config.data[i];
    const std::string where = Where(i, row);
    if (row.ConfigName().empty()) problems.push_back(where + "no configName");
    if (row.level < 1 || row.level > UpgradeLimits::kMaxLevel)
      problems.push_back(where + "level " + std::to_string(row.level) + " is outside 1.." +
                         std::to_string(UpgradeLimits::kMaxLevel));
    // insert reports false when the level is already in the set. The set keeps one copy, so a
    // duplicate does not disturb the count used below.
    if (!levelsOf[row.id].insert(row.level).second)
      problems.push_back(where + "a second row of level " + std::to_string(row.level));
    auto [first, isFirst] = firstOf.emplace(row.id, &row);
    if (!isFirst && (first->second->ConfigName() != row.ConfigName() || first->second->unlockAt != row.unlockAt))
      problems.push_back(where + "configName or unlockAt differ from the item's first row");
    for (int price : {row.costCoin, row.costGem, row.coinDelivery, row.gemDelivery})
      if (price < 0) {
        // A row with several negative prices is reported once.
        problems.push_back(where + "a negative price");
        break;
      }
  }
  // The set is sorted and free of duplicates, so starting at 1 and ending at its own size proves
  // there is no gap: {1, 2, 4} ends at 4 but holds 3 levels and is reported.
  for (const auto& [id, levels] : levelsOf)
    if (!levels.empty() && (*levels.begin() != 1 || *levels.rbegin() != static_cast<int>(levels.size())))
      problems.push_back("item " + std::to_string(id) + ": levels are not 1.." + std::to_string(levels.size()));
  return problems;
}

std::vector<std::string> CheckUpgradeAuthoring(const UpgradeConfig& config) {
  std::vector<std::string> problems;
  std::map<int, const UpgradeData*> firstOf;
  std::map<std::string, int> idOfName;
  for (size_t i = 0; i < config.data.size(); ++i) {
    const UpgradeData& row = config.data[i];
    auto [first, isFirst] = firstOf.emplace(row.id, &row);
    if (!isFirst && first->second->hide != row.hide)
      problems.push_back(Where(i, row) + "hide differs from the item's first row");
    if (auto [named, isNew] = idOfName.emplace(row.ConfigName(), row.id); !isNew && named->second != row.id)
      problems.push_back(Where(i, row) + "configName \"" + row.ConfigName() + "\" also names item " +
                         std::to_string(named->second));
  }
  // Runs after the first loop because a target may stand further down the list than the row naming
  // it.
  for (size_t i = 0; i < config.data.size(); ++i)
    for (int target : config.data[i].targetIds) {
      auto it = firstOf.find(target);
      if (it == firstOf.end() || it->second->hide != 1)
        problems.push_back(Where(i, config.data[i]) + "targetIds names " + std::to_string(target) +
                           ", which is no hidden item");
    }
  return problems;
}
