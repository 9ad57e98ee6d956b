#pragma once

#include <string>
#include <vector>

#include "map/upgrade/upgrade_data.h"

// Queries over all upgrade items of a hotel. A listed item is an item id
// with a row that is not hidden; it is judged once, by the rows of its id.
class UpgradeUtils {
 public:
  // The rows (at the stored level) of the unlocked items whose delivery can
  // be claimed now, in file order; empty without a configuration.
  static std::vector<UpgradeData> GetListItemsNeedClaim(int mapId);
  // Every listed item owns its highest level (and, with the flag, none is
  // still on its way); false without a configuration or rows.
  static bool IsFullUpgrade(int hotelId, bool checkDeliveryTime);
  // Some unlocked listed item has a next level; with the flag, the first
  // such item the player can pay (coins and gems, or gems for the missing
  // coins) answers true, and an item whose gem price exceeds the gems ends
  // the walk with false.
  static bool CanMakeUpgrade(int hotelId, bool checkEnoughCoinGem);
  // `upgradeableLvl`: listed items that have a level >= `upgradeLvl`;
  // `upgradedCount`: listed items owning at least that level (a level on
  // its way counting one lower with the flag).
  static void GetTotalUpgradeCountByLevel(int hotelId, int upgradeLvl, int& upgradedCount, int& upgradeableLvl,
                                          bool checkTimeDeliver);
  // Listed items owning their highest level (a level on its way counting
  // one lower with the flag).
  static int GetUpgradeMaxCount(int hotelId, bool checkDeliveryTime);
  // "%hh:%mm:%ss".
  static std::string GetDeliveryTimeFormat(int seconds);
};
