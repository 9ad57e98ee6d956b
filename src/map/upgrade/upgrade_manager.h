#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "map/upgrade/upgrade_config.h"
#include "map/upgrade/upgrade_data.h"
#include "platform/engine/run_static.h"

// The upgrade configurations of the hotels (read on first use, kept for the
// run) and the rules gameplay and the map read from them.
class UpgradeManager {
 public:
  static constexpr const char* UPGRADE_FILE_NAME = "UpgradeConfig.json";

  // Parsed configurations by hotel; an entry is never removed.
  static inline engine::RunStatic<std::map<int, std::shared_ptr<UpgradeConfig>>> dictUpgradeConfig;
  // Hotels found without a usable configuration, with the installed version
  // of their content at that moment: asked again only once it changes (a
  // download finished), so a missing file is not read and deciphered on
  // every query.
  static inline engine::RunStatic<std::map<int, int>> missingConfig;
  static inline engine::RunStatic<int> countLoseTime;  // losses since the counter was reset
  static inline engine::RunStatic<bool> showLoseFirstTime{[] { return true; }};

  // The hotel's configuration, from the cache or read now; nothing when it
  // has none.
  static std::shared_ptr<UpgradeConfig> GetUpgradeDatas(int id);
  // Reads the hotel's file: the downloaded "UpgradeConfig.json" in the
  // hotel's folder when its content is installed, else the built-in
  // "GamePlayData/Hotel/Hotel{id}/UpgradeConfig". A downloaded copy that
  // cannot be read, parsed or that breaks the file's rules is logged in one
  // line and the built-in copy is used; nothing (one line) when no usable
  // copy exists.
  static std::shared_ptr<UpgradeConfig> ParseConfig(int id);
  // The row in effect for gameplay (`hotelId` -1: the current hotel): the
  // item's row at its stored level, or the previous level's row while a
  // bought level with a delivery time is not claimed. A hidden item's name
  // answers with the visible item naming it in targetIds. Nothing without a
  // configuration, row or matching level.
  static std::optional<UpgradeData> GetUpgradeData(const std::string& configName, int hotelId);
  // `unlockAt` of the first row of that name; -1 without one.
  static int GetLevelUnlock(const std::string& configName, int hotelId);
  // Whether the map opens the upgrade popup by itself after a level.
  static bool CanAutoShowUpgrade();
  static void ResetCountLose() { countLoseTime = 1; }
  static void CountLoseTime() { countLoseTime = countLoseTime.get() + 1; }
};
