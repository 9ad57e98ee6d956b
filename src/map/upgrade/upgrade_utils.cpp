/*
 * Matches the item ids of a hotel's upgrade configuration with the hotel's stored models to answer
 * questions about the whole list. The queries over listed items reduce the rows to distinct
 * visible ids and compare each stored level with the configured ones, while the claim list walks
 * the raw rows, hidden ones included. Nothing is kept here between calls, so a result holds for
 * the stored data and the clock at the time of the call.
 */
#include "map/upgrade/upgrade_utils.h"

#include <set>

#include "foundation/currency/currency_manager.h"
#include "foundation/data/data_manager.h"
#include "foundation/utils/game_utils_time.h"
#include "map/upgrade/upgrade_manager.h"
#include "map/upgrade/upgrade_rules.h"

namespace {

// The listed item ids in file order.
std::vector<int> ListedItems(const UpgradeConfig& config) {
  std::vector<int> ids;
  std::set<int> seen;
  // A hidden row stops before the insert, so it does not mark its id as seen and a later visible
  // row of the same id still lists it.
  for (const UpgradeData& row : config.data)
    if (row.hide != 1 && seen.insert(row.id).second) ids.push_back(row.id);
  return ids;
}

std::shared_ptr<UpgradeModel> ModelOf(int hotelId, int id) {
  return DataManager::Get()->GetDataHotel(hotelId)->upgrade.GetModel(id);
}

// A bought level still on its way, counted only when `check` is set.
bool IsPending(const UpgradeModel& model, bool check) {
  // Level 1 is never on its way, whatever time is stored, so OwnedLevel does not drop it to 0.
  if (!check || model.level <= 1) return false;
  std::optional<double> left = UpgradeRules::SecondsToDelivery(model);
  return left && *left > 0;
}

// With `check` set, a stored level 3 with 40 seconds left counts as 2. Once the time has passed it
// counts as 3, even if unclaimed.
int OwnedLevel(const UpgradeModel& model, bool check) { return model.level - (IsPending(model, check) ? 1 : 0); }

// The pointer leads into config.data, so the caller must keep the configuration alive while using
// it.
const UpgradeData* FirstRowOf(const UpgradeConfig& config, int id) {
  for (const UpgradeData& row : config.data)
    if (row.id == id) return &row;
  return nullptr;
}

}  // namespace

std::vector<UpgradeData> UpgradeUtils::GetListItemsNeedClaim(int mapId) {
  std::vector<UpgradeData> list;
  std::shared_ptr<UpgradeConfig> config = UpgradeManager::GetUpgradeDatas(mapId);
  if (!config) return list;
  std::set<int> judged;
  for (const UpgradeData& first : config->data) {
    // An id is marked as judged only after one of its rows passes the unlock test, so a locked
    // first row does not rule out a later row with a lower unlockAt.
    if (judged.count(first.id) || !UpgradeRules::IsUnlocked(mapId, first.unlockAt)) continue;
    judged.insert(first.id);
    std::shared_ptr<UpgradeModel> model = ModelOf(mapId, first.id);
    if (!model->time_dv || model->time_dv->empty() || model->claim_dv == 1) continue;
    // There is no fall-back to the highest row here: a stored level without its own row is left
    // out of the list.
    std::optional<UpgradeData> row = UpgradeRules::RowById(*config, first.id, model->level);
    if (row && UpgradeRules::IsDeliveryDue(*row, *model)) list.push_back(*row);
  }
  return list;
}

bool UpgradeUtils::IsFullUpgrade(int hotelId, bool checkDeliveryTime) {
  std::shared_ptr<UpgradeConfig> config = UpgradeManager::GetUpgradeDatas(hotelId);
  if (!config || config->data.empty()) return false;
  for (int id : ListedItems(*config)) {
    std::shared_ptr<UpgradeModel> model = ModelOf(hotelId, id);
    if (model->level < UpgradeRules::HighestLevel(*config, id)) return false;
    if (checkDeliveryTime) {
      // Only the remaining time counts, not claim_dv: a delivery that has arrived but is unclaimed
      // does not prevent a full result.
      std::optional<double> left = UpgradeRules::SecondsToDelivery(*model);
      if (left && *left > 0) return false;
    }
  }
  return true;
}

bool UpgradeUtils::CanMakeUpgrade(int hotelId, bool checkEnoughCoinGem) {
  std::shared_ptr<UpgradeConfig> config = UpgradeManager::GetUpgradeDatas(hotelId);
  if (!config) return false;
  for (int id : ListedItems(*config)) {
    // Never null, because the id was taken from a row of this same configuration. The first row
    // decides the unlock even when it is hidden.
    const UpgradeData* first = FirstRowOf(*config, id);
    if (!UpgradeRules::IsUnlocked(hotelId, first->unlockAt)) continue;
    std::shared_ptr<UpgradeModel> model = ModelOf(hotelId, id);
    // The number of rows serves as the top level: with 3 rows, stored level 2 goes on and stored
    // level 3 is skipped.
    if (UpgradeRules::RowCount(*config, id) < model->level + 1) continue;
    if (!checkEnoughCoinGem) return true;
    std::optional<UpgradeData> next = UpgradeRules::RowById(*config, id, model->level + 1);
    if (!next) continue;
    const int coins = CurrencyManager::GetCoin(hotelId);
    const int gems = CurrencyManager::GetGem();
    if (coins >= next->costCoin && gems >= next->costGem) return true;
    if (next->costGem > gems) return false;
    // The gems cover costGem at this point, so it is the coins that fall short. With 200 coins
    // missing, a rate of 100 and a costGem of 1, the player needs 3 gems.
    std::optional<int> price = UpgradeRules::GemsForMissingCoins(*config, *next, coins);
    if (price && gems >= *price) return true;
  }
  return false;
}

void UpgradeUtils::GetTotalUpgradeCountByLevel(int hotelId, int upgradeLvl, int& upgradedCount, int& upgradeableLvl,
                                               bool checkTimeDeliver) {
  // Both outputs are zeroed before the configuration is looked up, so the caller gets defined
  // values on the early return too.
  upgradedCount = 0;
  upgradeableLvl = 0;
  std::shared_ptr<UpgradeConfig> config = UpgradeManager::GetUpgradeDatas(hotelId);
  if (!config) return;
  for (int id : ListedItems(*config)) {
    bool hasLevel = false;
    for (const UpgradeData& row : config->data)
      if (row.id == id && row.hide != 1 && row.level >= upgradeLvl) hasLevel = true;
    if (hasLevel) ++upgradeableLvl;
    if (OwnedLevel(*ModelOf(hotelId, id), checkTimeDeliver) >= upgradeLvl) ++upgradedCount;
  }
}

int UpgradeUtils::GetUpgradeMaxCount(int hotelId, bool checkDeliveryTime) {
  std::shared_ptr<UpgradeConfig> config = UpgradeManager::GetUpgradeDatas(hotelId);
  if (!config) return 0;
  int count = 0;
  // HighestLevel reads hidden rows as well, so a hidden top row raises the level an item must own.
  // A stored level beyond the configuration still counts.
  for (int id : ListedItems(*config))
    if (OwnedLevel(*ModelOf(hotelId, id), checkDeliveryTime) >= UpgradeRules::HighestLevel(*config, id)) ++count;
  return count;
}

std::string UpgradeUtils::GetDeliveryTimeFormat(int seconds) {
  return GameUtils::GetTimeString("%hh:%mm:%ss", seconds);
}
