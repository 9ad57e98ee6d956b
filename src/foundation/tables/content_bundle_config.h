#pragma once

#include <optional>
#include <string>

#include "platform/json/record.h"

// One asset archive of the archive table ("table_bundle_ui.json").
struct ContentBundleConfig {
  std::optional<std::string> bundleName;    // the archive, and the object taken out of it
  std::optional<std::string> fileName;      // carried, not read
  std::optional<std::string> localPath;     // built-in copy, relative to the packaged assets
  std::optional<std::string> downloadPath;  // downloaded copy, relative to the persistent data folder
  int isCommon = 0;                         // 1 = read by the start-up preload
  int hotelId = 0;                          // map backgrounds: the hotel
  std::optional<std::string> key_bundle;    // carried, not read

  JSON_FIELDS_BEGIN(ContentBundleConfig)
  JSON_FIELD(bundleName)
  JSON_FIELD(fileName)
  JSON_FIELD(localPath)
  JSON_FIELD(downloadPath)
  JSON_FIELD(isCommon)
  JSON_FIELD(hotelId)
  JSON_FIELD(key_bundle)
  JSON_FIELDS_END
};
