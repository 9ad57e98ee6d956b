#pragma once

#include <filesystem>
#include <string>

#include "foundation/tables/model_download.h"

// What a downloaded file must be before it replaces the copy installed and
// is recorded: a 200 reply can still carry something else (an error page).
namespace DownloadCheck {

// Why `file`, downloaded for `row`, is not what the game expects of it, or
// empty when it is: the file list (the row keyed "remote_config104") reads
// as a list of rows; an archive (`is_zip`) opens as a ZIP with entries;
// any other file is judged by its name (below).
std::string Problem(const ModelDownload& row, const std::filesystem::path& file);

// The same judged by the name the file is saved under (`file` itself may
// still be a temporary copy): a ".zip" opens as a ZIP with entries, a
// ".json" is JSON, as it is or enciphered with the game's password; other
// names are taken as they come.
std::string ProblemByName(const std::string& name, const std::filesystem::path& file);

}  // namespace DownloadCheck
