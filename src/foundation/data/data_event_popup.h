#pragma once

#include "foundation/data/data_item_base.h"

// The event popup's settings ("evt_popup"): text "setting".
class DataEventPopup : public DataItemBase {
 public:
  explicit DataEventPopup(std::string key) : DataItemBase(std::move(key)) {}
};
