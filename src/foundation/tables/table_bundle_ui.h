#pragma once

#include <vector>

#include "foundation/tables/content_bundle_config.h"
#include "foundation/tables/table_base.h"

// The asset archives the game loads ("table_bundle_ui.json", one object).
class TableBundleUI : public TableReaders<TableBundleUI> {
 public:
  static constexpr const char* TABLE_NAME = "table_bundle_ui.json";

  std::vector<ContentBundleConfig> ui;     // interface templates
  std::vector<ContentBundleConfig> atlas;  // sprite atlases
  std::vector<ContentBundleConfig> audio;  // audio clips
  std::vector<ContentBundleConfig> mapBg;  // map backgrounds, one per hotel

  JSON_FIELDS_BEGIN(TableBundleUI)
  JSON_FIELD(ui)
  JSON_FIELD(atlas)
  JSON_FIELD(audio)
  JSON_FIELD(mapBg)
  JSON_FIELDS_END
};
