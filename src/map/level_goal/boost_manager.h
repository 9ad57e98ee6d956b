#pragma once

#include "foundation/currency/boost_type.h"

// The booster rules shared by the level-goal popup and the level.
class BoostManager {
 public:
  // A booster with a table row unlocks once its hotel is unlocked and has
  // won level unlockAtLvl - 1 (the unlock level is the next to play).
  static bool IsUnLock(BoostType type);
  // Flips the chosen flag of the booster in GamePlayManager::boostData
  // (every kind but SuperStaff and SuperMachines flips DoubleIncome).
  static void OnUseOrUnUse(BoostType type);
};
