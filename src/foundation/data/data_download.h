#pragma once

#include "foundation/data/data_item_base.h"

// Installed content versions ("dl"): an int per content key ("game_config",
// "remote_config104", "general", "bundle_hot" + hotel id, and each remote
// file key), 0 = not installed. Never recorded for sync; survives the wipe.
class DataDownLoad : public DataItemBase {
 public:
  explicit DataDownLoad(std::string key) : DataItemBase(std::move(key)) {}
};
