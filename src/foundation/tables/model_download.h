#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/json/record.h"

// One downloadable file: a row of the remote file list, the remote
// descriptor, or a hotel's content row.
struct ModelDownload {
  std::optional<std::string> file_key;       // download-item key of the installed version
  std::optional<std::string> file_name;      // name of the file in its folder
  std::optional<std::string> path_download;  // address of the file on the content server
  std::optional<std::string> path_save;      // folder under the persistent data folder
  int32_t version = 0;
  int32_t require_version = 0;  // not read
  int32_t is_zip = 0;           // 1 = an archive to extract after download
  int32_t hotel_id = 0;

  JSON_FIELDS_BEGIN(ModelDownload)
  JSON_FIELD(file_key)
  JSON_FIELD(file_name)
  JSON_FIELD(path_download)
  JSON_FIELD(path_save)
  JSON_FIELD(version)
  JSON_FIELD(require_version)
  JSON_FIELD(is_zip)
  JSON_FIELD(hotel_id)
  JSON_FIELDS_END
};
