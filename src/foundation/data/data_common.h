#pragma once

#include "foundation/data/data_item_base.h"

// Daily bonus, daily gift, seasonal offer and rating state ("common"); its
// owners read and write the names they keep here.
class DataCommon : public DataItemBase {
 public:
  explicit DataCommon(std::string key) : DataItemBase(std::move(key)) {}
};
