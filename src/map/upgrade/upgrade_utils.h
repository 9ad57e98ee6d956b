#pragma once

#include <map>
#include <vector>

#include "platform/engine/run_static.h"

// Queries over all upgradable items of a hotel. Minimal until the upgrade
// rules are built: the configuration has no item rows yet, so a hotel's
// listed items (visible ids with their highest level) are held for the run
// and a hotel has them only when something put them there. Stored levels and
// deliveries are the player's real upgrade records.
class UpgradeUtils {
 public:
  struct ListedItem {
    int id = 0;
    int highestLevel = 1;
  };

  // `upgradedCount`: listed items whose stored level, less 1 while a
  // delivery is on its way (when `checkTimeDeliver`), is at least
  // `upgradeLvl`; `upgradeableLvl`: listed items that have such a level.
  // Both 0 for a hotel without items.
  static void GetTotalUpgradeCountByLevel(int hotelId, int upgradeLvl, int& upgradedCount, int& upgradeableLvl,
                                          bool checkTimeDeliver);
  // Listed items at their highest level, a delivery on its way counting one
  // level lower (when `checkDeliveryTime`); 0 for a hotel without items.
  static int GetUpgradeMaxCount(int hotelId, bool checkDeliveryTime);

  static inline engine::RunStatic<std::map<int, std::vector<ListedItem>>> listedItems;
};
