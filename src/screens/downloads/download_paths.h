#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

// Where downloaded data may write: folders and files named by downloadable
// data (a row's `path_save` and `file_name`, a save path) must lie inside the
// persistent data folder. A path that would leave it gives nothing and the
// log line "Download path refused : " + the path.
namespace DownloadPaths {

// `savePath` under the persistent data folder (an absolute path inside it
// stands for itself).
std::optional<std::filesystem::path> Folder(std::string_view savePath);
// `fileName` in that folder.
std::optional<std::filesystem::path> File(std::string_view savePath, std::string_view fileName);

}  // namespace DownloadPaths
