#pragma once

#include <vector>

#include "foundation/tables/model_download.h"
#include "foundation/tables/table_base.h"

// The downloadable per-hotel content ("table_bundle_gameplay.json", an
// array, one row per hotel; a version of 0 means nothing to download).
class TableBundleGamePlay : public TableReaders<TableBundleGamePlay> {
 public:
  static constexpr const char* TABLE_NAME = "table_bundle_gameplay.json";

  std::vector<ModelDownload> configs;
  static constexpr std::vector<ModelDownload> TableBundleGamePlay::*ROWS = &TableBundleGamePlay::configs;
};
