#pragma once

namespace GamePlay {

// The boosters chosen before a level, held for it in GamePlayManager::boostData.
struct UsingBoostData {
  bool superStaff = false;
  bool superMachines = false;
  bool doubleIncome = false;

  void Reset() { *this = UsingBoostData{}; }
};

}  // namespace GamePlay
