/*
 * Answers questions about one upgrade item from the hotel's configuration rows, the player's
 * stored model and the device clock. Row lookups are linear scans that return copies, so a result
 * does not depend on the configuration staying alive. The delivery checks build on each other: the
 * stored text is parsed, the clock is subtracted, and the sign of the remainder decides between
 * waiting and arrived. No result is kept between calls.
 */
#include "map/upgrade/upgrade_rules.h"

#include <algorithm>
#include <cmath>

#include "foundation/data/data_manager.h"
#include "foundation/tables/current_table_global.h"
#include "foundation/utils/date_time_utils.h"
#include "platform/engine/clock.h"

namespace UpgradeRules {

std::optional<UpgradeData> RowById(const UpgradeConfig& config, int id, int level) {
  for (const UpgradeData& row : config.data)
    if (row.id == id && row.level == level) return row;
  return std::nullopt;
}

std::optional<UpgradeData> RowByName(const UpgradeConfig& config, const std::string& configName, int level) {
  for (const UpgradeData& row : config.data)
    if (row.ConfigName() == configName && row.level == level) return row;
  return std::nullopt;
}

std::optional<UpgradeData> ShownRow(const UpgradeConfig& config, int id, int level) {
  if (std::optional<UpgradeData> row = RowById(config, id, level)) return row;
  // The strict comparison keeps the first of two rows with equal levels. With rows for levels 1, 2
  // and 3 and a stored level of 5, the level 3 row is returned.
  const UpgradeData* last = nullptr;
  for (const UpgradeData& row : config.data)
    if (row.id == id && (!last || row.level > last->level)) last = &row;
  if (!last) return std::nullopt;
  return *last;
}

int HighestLevel(const UpgradeConfig& config, int id) {
  int highest = 0;
  for (const UpgradeData& row : config.data)
    if (row.id == id) highest = std::max(highest, row.level);
  return highest;
}

int RowCount(const UpgradeConfig& config, int id) {
  return static_cast<int>(
      std::count_if(config.data.begin(), config.data.end(), [id](const UpgradeData& row) { return row.id == id; }));
}

std::optional<engine::DateTime> DeliveryTime(const UpgradeModel& model) {
  if (!model.time_dv || model.time_dv->empty()) return std::nullopt;
  engine::DateTime when;
  // Text that does not parse counts as no delivery time, so it never starts a countdown.
  if (!DateTimeUtils::TryParseStored(*model.time_dv, when)) return std::nullopt;
  return when;
}

std::optional<double> SecondsToDelivery(const UpgradeModel& model) {
  std::optional<engine::DateTime> when = DeliveryTime(model);
  if (!when) return std::nullopt;
  return (*when - engine::DeviceClock::LocalNow()).TotalSeconds();
}

bool IsDeliveryDue(const UpgradeData& row, const UpgradeModel& model) {
  // A level that travels no time is there, whatever its stored time says.
  if (row.timeDelivery <= 0) return true;
  const SpeedUpPrice price = GetSpeedUpPrice(row, model);
  // A price part counts only if the row charges it: a row priced in gems alone has a coin part of
  // 0, which would otherwise make it due at once. One used-up part is enough, even when the other
  // is still above 0.
  if ((row.gemDelivery > 0 && price.gems <= 0) || (row.coinDelivery > 0 && price.coins <= 0)) return true;
  std::optional<double> left = SecondsToDelivery(model);
  return left && *left <= 0;
}

bool IsUnlocked(int hotelId, int unlockAt) {
  // An unlockAt of 5 opens the item at stored level 4.
  return DataManager::Get()->GetDataHotel(hotelId)->Level() >= unlockAt - 1;
}

Upgrade_State GetUpgradeState(int hotelId, const UpgradeData& current, const UpgradeData& next) {
  if (!IsUnlocked(hotelId, current.unlockAt)) return Upgrade_State::Lock;
  std::shared_ptr<UpgradeModel> model = DataManager::Get()->GetDataHotel(hotelId)->upgrade.GetModel(current.id);
  // Tested before Full, so a top level still on its way shows its countdown first. A delivery
  // whose time has passed falls through to Full or Available, claimed or not.
  if (model->claim_dv == 0 && current.timeDelivery > 0) {
    std::optional<double> left = SecondsToDelivery(*model);
    if (left && *left > 0) return Upgrade_State::Count_Down;
  }
  if (current.level == next.level) return Upgrade_State::Full;
  return Upgrade_State::Available;
}

std::optional<int> GemsForMissingCoins(const UpgradeConfig& config, const UpgradeData& next, int coins) {
  const int missing = next.costCoin - coins;
  if (missing <= 0) return next.costGem;
  if (config.exchangeRate <= 0) return std::nullopt;
  // Dividing as double keeps the fraction for the rounding up: 250 missing coins at a rate of 100
  // give 2.5, so 3 gems plus costGem.
  return static_cast<int>(std::ceil(static_cast<double>(missing) / config.exchangeRate)) + next.costGem;
}

SpeedUpPrice GetSpeedUpPrice(const UpgradeData& onItsWay, const UpgradeModel& model) {
  const TableGlobal& global = CurrentTableGlobal();
  // The parts are not clamped: 10 gems with 3 off per ad and a w_ad of 4 give -2, which
  // IsDeliveryDue reads as paid off.
  return {onItsWay.gemDelivery - global.upgradeGemCostDecrease * model.w_ad,
          onItsWay.coinDelivery - global.upgradeCoinCostDecrease * model.w_ad};
}

}  // namespace UpgradeRules
