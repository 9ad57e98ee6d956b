#pragma once

#include "foundation/data/data_item_base.h"

// Level stages ("lvl", and "hot_{0}_lvlstg" of each hotel). Nothing in the
// game fills them yet; they still take part in the full upload.
class DataLevelStage : public DataItemBase {
 public:
  explicit DataLevelStage(std::string key) : DataItemBase(std::move(key)) {}

  int stage() { return GetInt("stage"); }
  void SetStage(int v) { SetInt("stage", v); }
};
