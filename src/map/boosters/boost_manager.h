#pragma once

#include "foundation/currency/boost_type.h"

// The booster rules shared by the map and the level.
class BoostManager {
 public:
  // A booster is unlocked once its table row's hotel is unlocked and that
  // hotel's next level to play is at least the row's unlock level; a type
  // without a row stays locked.
  static bool IsUnLock(BoostType type);
  // Flips the chosen flag of the booster in GamePlayManager::boostData
  // (every kind but SuperStaff and SuperMachines flips DoubleIncome).
  static void OnUseOrUnUse(BoostType type);
};
