#pragma once

#include "foundation/data/data_item_base.h"

// One region ("reg_" + region id): coins of the older per-region scheme
// (moved into hotel 1 by the currency code) and an unread unlock flag.
class DataRegion : public DataItemBase {
 public:
  explicit DataRegion(int regionId) : DataItemBase("reg_" + std::to_string(regionId)) {}

  int Coins() { return GetInt("pc", 0); }
  void SetCoins(int v) { SetInt("pc", v); }
  int UnLock() { return GetInt("unlock", 0); }
  void SetUnLock(int v) { SetInt("unlock", v); }
};
