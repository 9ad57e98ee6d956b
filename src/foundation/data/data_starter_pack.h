#pragma once

#include "foundation/data/data_item_base.h"

// Starter packs ("starter_pack"): per pack word P and hotel id H, int
// "b_" + P + H (bought), int "sh_" + P + H (shown), text "time_" + P + H (end).
class DataStarterPack : public DataItemBase {
 public:
  explicit DataStarterPack(std::string key) : DataItemBase(std::move(key)) {}
};
