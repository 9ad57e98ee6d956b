#pragma once

#include "foundation/data/data_item_base.h"

// Daily tasks ("dt_data"): unused, but part of the full upload and the reload.
class DataDailyTask : public DataItemBase {
 public:
  explicit DataDailyTask(std::string key) : DataItemBase(std::move(key)) {}
};
