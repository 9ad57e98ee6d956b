#pragma once

#include <optional>
#include <string>

#include "foundation/data/upgrade_model.h"
#include "map/upgrade/upgrade_config.h"
#include "map/upgrade/upgrade_data.h"
#include "platform/core/date_time.h"

// The state of an item in the upgrade list. Only Lock, Count_Down,
// Available and Full are ever produced.
enum class Upgrade_State { Invalid = 0, Lock = 1, Count_Down = 2, NotClaim = 3, Available = 4, Full = 5 };

// Small rules shared by the upgrade queries, the row in effect and the
// life cycle of an item. "Now" is the device's local clock, as the stored
// delivery times are.
namespace UpgradeRules {

// The first row of item `id` at `level`, or nothing.
std::optional<UpgradeData> RowById(const UpgradeConfig& config, int id, int level);
// The first row named `configName` at `level`, or nothing.
std::optional<UpgradeData> RowByName(const UpgradeConfig& config, const std::string& configName, int level);
// The row the upgrade list shows for item `id` at the stored `level`: that
// level's row, or the item's highest row when the configuration has none
// for it (a save from a longer configuration); nothing without rows.
std::optional<UpgradeData> ShownRow(const UpgradeConfig& config, int id, int level);
// The largest level among the rows of item `id`, and the number of its rows.
int HighestLevel(const UpgradeConfig& config, int id);
int RowCount(const UpgradeConfig& config, int id);
// The arrival of the last bought level, when `time_dv` holds a date-time.
std::optional<engine::DateTime> DeliveryTime(const UpgradeModel& model);
// Seconds from now to the arrival (negative once it has passed); nothing when there is none.
std::optional<double> SecondsToDelivery(const UpgradeModel& model);
// The delivery of the level `row` (the stored level's row) can be claimed:
// the level travels no time, ads took its whole gem or coin skip price, or
// its time has come.
bool IsDeliveryDue(const UpgradeData& row, const UpgradeModel& model);
// The item can be upgraded: the hotel's stored level >= unlockAt - 1.
bool IsUnlocked(int hotelId, int unlockAt);
// The state the upgrade list shows for an item: `current` is its row at the
// stored level, `next` the row one level up (or `current` at the top). A
// level that travels no time never counts down.
Upgrade_State GetUpgradeState(int hotelId, const UpgradeData& current, const UpgradeData& next);
// Gems for buying `next` when the hotel holds `coins`: the missing coins at
// the configuration's exchange rate (rounded up), plus the level's gem
// price. Nothing when coins are missing and the rate is 0 or less (coins
// cannot be bought then).
std::optional<int> GemsForMissingCoins(const UpgradeConfig& config, const UpgradeData& next, int coins);

// The price of skipping a delivery, less what watched ads took off; a part
// below 0 is charged as 0.
struct SpeedUpPrice {
  int gems = 0;
  int coins = 0;
};
SpeedUpPrice GetSpeedUpPrice(const UpgradeData& onItsWay, const UpgradeModel& model);

}  // namespace UpgradeRules
