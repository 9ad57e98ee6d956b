#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

// Where downloaded data may write: folders and files named by downloadable
// data (a row's `path_save` and `file_name`, a save path, an archive entry)
// must lie inside the persistent data folder and outside the game's own
// files there (the preference store and its companions). A path that breaks
// either rule gives nothing and the log line "Download path refused : " +
// the path.
namespace DownloadPaths {

// `savePath` under the persistent data folder (an absolute path inside it
// stands for itself).
std::optional<std::filesystem::path> Folder(std::string_view savePath);
// `fileName` in that folder.
std::optional<std::filesystem::path> File(std::string_view savePath, std::string_view fileName);
// Whether a path built inside the persistent data folder may be written by
// a download (an archive's entries are checked with it). The second form
// names the folder, for threads that must not read the settings.
bool MayWrite(const std::filesystem::path& path);
bool MayWrite(const std::filesystem::path& persistentDataPath, const std::filesystem::path& path);

}  // namespace DownloadPaths
