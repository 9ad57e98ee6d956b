#pragma once

#include "foundation/data/data_item_base.h"
#include "foundation/data/data_level_stage.h"
#include "foundation/data/data_upgrade.h"

// One hotel ("hot_" + hotel id), with its upgrades ("hot_{0}_upgr") and its
// level stages ("hot_{0}_lvlstg"). The ints "reward_unlock" and
// "sh_completed" are read with the one-argument getter by their owners.
class DataHotel : public DataItemBase {
 public:
  explicit DataHotel(int hotelId);

  // The last level won (the next one to play is this + 1).
  int Level() { return GetInt("lvl", 0); }
  void SetLevel(int v) { SetInt("lvl", v); }
  // 1 = unlocked.
  int UnLock() { return GetInt("unlock", 0); }
  void SetUnLock(int v) { SetInt("unlock", v); }
  int Coins() { return GetInt("pc", 0); }
  void SetCoins(int v) { SetInt("pc", v); }
  // The moment of the next coin reward of the hotel list.
  std::string TimeReward() { return GetString("tw", ""); }
  void SetTimeReward(const std::string& v) { SetString("tw", v); }

  DataUpgrade upgrade;
  DataLevelStage dataLevelStage;
};
