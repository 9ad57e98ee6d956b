#pragma once

#include "foundation/data/data_item_base.h"

// Map tutorials done ("tutorial"): an int per tutorial save key, 1 = done.
class DataTutorial : public DataItemBase {
 public:
  explicit DataTutorial(std::string key) : DataItemBase(std::move(key)) {}
};
