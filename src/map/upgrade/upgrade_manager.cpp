/*
 * Loads the upgrade configuration of a hotel, keeps it in memory and answers questions about it.
 * Lookups by configuration name go through GetUpgradeDatas, which calls ParseConfig only when
 * neither a stored configuration nor a remembered failure answers. GetUpgradeData combines the
 * rows with the player's saved level and delivery state. CanAutoShowUpgrade decides from the last
 * game's result and the count of losses whether to suggest upgrading, and can use up the one-time
 * suggestion while doing so.
 */
#include "map/upgrade/upgrade_manager.h"

#include <filesystem>
#include <stdexcept>

#include "foundation/data/data_manager.h"
#include "foundation/json/json_utils.h"
#include "foundation/tables/current_table_global.h"
#include "foundation/tables/gameplay_define.h"
#include "foundation/utils/game_utils_hotels.h"
#include "foundation/utils/log_manager.h"
#include "level/api_manager_downloads.h"
#include "level/game_play_manager.h"
#include "level/gameplay_data_file.h"
#include "map/upgrade/upgrade_config_check.h"
#include "map/upgrade/upgrade_rules.h"
#include "map/upgrade/upgrade_utils.h"
#include "platform/resources/resource_provider.h"
#include "screens/downloads/bundle_game_play_manager.h"

namespace {

int InstalledVersion(int hotel) { return DataManager::Get()->download.GetInt("bundle_hot" + std::to_string(hotel)); }

// Reports unusable text by throwing, with the first problem found as the message; ParseConfig
// turns exceptions into a log entry and a null result.
UpgradeConfig ReadConfig(const std::string& text) {
  std::optional<UpgradeConfig> config = JsonUtils::DeserializeObject<UpgradeConfig>(text);
  if (!config) throw std::runtime_error("the file holds no configuration");
  const std::vector<std::string> problems = CheckUpgradeConfig(*config);
  if (!problems.empty()) throw std::runtime_error(problems.front());
  return std::move(*config);
}

int ResolveHotel(int hotelId) { return hotelId == -1 ? GamePlay::GamePlayManager::currentHotel.get() : hotelId; }

}  // namespace

// Callers share the cached object, so a change made through the returned pointer would show up for
// everyone. Null means the hotel has no usable configuration.
std::shared_ptr<UpgradeConfig> UpgradeManager::GetUpgradeDatas(int id) {
  auto& cache = dictUpgradeConfig.get();
  if (auto it = cache.find(id); it != cache.end()) return it->second;
  auto& missing = missingConfig.get();
  // A failure is remembered with the bundle version it happened under. Repeated calls then skip
  // the file access, and a newly installed version triggers another attempt.
  if (auto it = missing.find(id); it != missing.end() && it->second == InstalledVersion(id)) return nullptr;
  std::shared_ptr<UpgradeConfig> config = ParseConfig(id);
  if (config) {
    cache[id] = config;
    missing.erase(id);
  } else {
    missing[id] = InstalledVersion(id);
  }
  return config;
}

std::shared_ptr<UpgradeConfig> UpgradeManager::ParseConfig(int id) {
  const std::string folder = std::string(GameplayDefine::PathFileRestaurant) + std::to_string(id);
  const std::string hotelPath = BundleGamePlayManager::GetHotelPath(id);
  // Without a path the hotel counts as not downloaded, and the built-in resource decides whether
  // there is anything to read.
  const bool downloaded = GamePlay::APIManager::CheckHotelIsDownloaded(id) && !hotelPath.empty();
  // A hotel whose content is neither installed nor built in simply has none.
  if (!downloaded && !engine::ResourceProvider::Exists(folder + "/UpgradeConfig")) return nullptr;
  try {
    return std::make_shared<UpgradeConfig>(GamePlay::ReadGameplayDataFile<UpgradeConfig>(
        "UpgradeConfig of hotel " + std::to_string(id), downloaded,
        std::filesystem::path(hotelPath) / UPGRADE_FILE_NAME, folder + "/UpgradeConfig", &ReadConfig));
  } catch (const std::exception& e) {
    LogManager::LogError(std::string("ParseConfig : ") + e.what());
    return nullptr;
  }
}

// Gives the row in effect for the player, not simply the first row of that name. Empty when the
// hotel has no rows or none carries the name.
std::optional<UpgradeData> UpgradeManager::GetUpgradeData(const std::string& configName, int hotelId) {
  const int hotel = ResolveHotel(hotelId);
  std::shared_ptr<UpgradeConfig> config = GetUpgradeDatas(hotel);
  if (!config || config->data.empty()) return std::nullopt;
  const std::vector<UpgradeData>& rows = config->data;

  const UpgradeData* item = nullptr;
  for (const UpgradeData& row : rows)
    if (row.ConfigName() == configName) {
      item = &row;
      break;
    }
  if (!item) return std::nullopt;
  // The loop has no break, and each match changes the id searched for in later rows. If hidden
  // item 7 is named by item 3, and a later visible row names 3, the result is that later item. If
  // nothing names the hidden item, it is used itself.
  if (item->hide == 1) {
    // A hidden item follows the visible item that names it; the scan goes on
    // from there with the new item's id.
    for (const UpgradeData& row : rows)
      if (row.hide != 1 && !row.targetIds.empty() &&
          std::find(row.targetIds.begin(), row.targetIds.end(), item->id) != row.targetIds.end())
        item = &row;
  }
  const std::string name = item->ConfigName();
  std::shared_ptr<UpgradeModel> model = DataManager::Get()->GetDataHotel(hotel)->upgrade.GetModel(item->id);
  std::optional<UpgradeData> row = UpgradeRules::RowByName(*config, name, model->level);
  // The saved level already counts an upgrade still being delivered. With level 3 saved, claim_dv
  // 0, a delivery time set and a positive timeDelivery in row 3, the row of level 2 is returned
  // until the delivery is claimed. Level 1 has no lower row to fall back on.
  if (model->claim_dv != 0 || !UpgradeRules::DeliveryTime(*model)) return row;
  if (!row || row->timeDelivery <= 0 || model->level <= 1) return row;
  return UpgradeRules::RowByName(*config, name, model->level - 1);
}

// Reads the first row with the name, whatever its level; -1 stands for no configuration or no such
// name.
int UpgradeManager::GetLevelUnlock(const std::string& configName, int hotelId) {
  std::shared_ptr<UpgradeConfig> config = GetUpgradeDatas(ResolveHotel(hotelId));
  if (!config) return -1;
  for (const UpgradeData& row : config->data)
    if (row.ConfigName() == configName) return row.unlockAt;
  return -1;
}

bool UpgradeManager::CanAutoShowUpgrade() {
  using GamePlay::GamePreviousState;
  const int hotel = GamePlay::GamePlayManager::currentHotel.get();
  if (DataManager::Get()->GetDataHotel(hotel)->Level() <= 0) return false;
  if (!GameUtils::IsFeatureUnlocked(CurrentTableGlobal().upgradeUnlock)) return false;
  if (UpgradeUtils::IsFullUpgrade(hotel, true)) return false;
  const GamePreviousState previous = GamePlay::GamePlayManager::previousState.get();
  // An affordable upgrade is suggested after any finished game, won or lost; the checks below
  // apply only to what remains after a loss.
  if (previous != GamePreviousState::None && UpgradeUtils::CanMakeUpgrade(hotel, true)) return true;
  if (previous == GamePreviousState::Win || previous == GamePreviousState::None) return false;
  if (countLoseTime.get() == 1 && showLoseFirstTime.get()) {
    // Clearing the flag makes this a one-time answer, so calling the method has a side effect and
    // a second call can return false.
    showLoseFirstTime = false;
    return true;
  }
  // With a period of 3 the suggestion comes at losses 4, 7, 10 and so on; loss 1 is left to the
  // branch above.
  const int period = CurrentTableGlobal().countShowUpgrade;
  // A period of 0 or less switches the periodic suggestion off (and never divides by zero).
  return period > 0 && countLoseTime.get() >= 2 && countLoseTime.get() % period == 1;
}
