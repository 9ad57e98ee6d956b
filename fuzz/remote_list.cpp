// The remote file list and the check of a downloaded file before it is
// installed: the input is what the content server sent, judged as the list,
// as an archive and as a plain ".json" file.

#include <cstddef>
#include <cstdint>
#include <exception>
#include <vector>

#include "foundation/json/json_utils.h"
#include "foundation/tables/model_download.h"
#include "fuzz_support.h"
#include "screens/downloads/download_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text = fuzz::Text(data, size);
  bool parses = false;
  try {
    parses = JsonUtils::DeserializeObject<std::vector<ModelDownload>>(text).has_value();
  } catch (const std::exception&) {
  }
  const auto file = fuzz::ScratchDir() / "reply.download";
  fuzz::WriteFile(file, text);
  ModelDownload list;
  list.file_key = "remote_config104";
  list.file_name = "remote_config.json";
  fuzz::Require(DownloadCheck::Problem(list, file).empty() == parses, "the list passes the check when it reads");
  ModelDownload archive;
  archive.file_name = "hotel2.zip";
  archive.is_zip = 1;
  DownloadCheck::Problem(archive, file);
  DownloadCheck::ProblemByName("table_global.json", file);
  return 0;
}
