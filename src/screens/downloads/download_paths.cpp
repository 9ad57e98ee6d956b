/*
 * Turns folder and file names taken from data into paths that a download may write, or into
 * nothing. Folder confines the path and then asks MayWrite; File builds on Folder and puts the
 * file name through both tests again.
 */
#include "screens/downloads/download_paths.h"

#include <string>

#include "foundation/utils/log_manager.h"
#include "platform/preferences/own_data_files.h"
#include "platform/resources/confined_path.h"
#include "platform/resources/paths.h"

namespace DownloadPaths {

namespace {
void Refuse(std::string_view path) { LogManager::LogError("Download path refused : " + std::string(path)); }
}  // namespace

bool MayWrite(const std::filesystem::path& path) { return MayWrite(engine::Paths::PersistentDataPath(), path); }

bool MayWrite(const std::filesystem::path& persistentDataPath, const std::filesystem::path& path) {
  std::filesystem::path root = persistentDataPath.lexically_normal();
  // A root written as /data/files/ ends in an empty component, which is dropped to give
  // /data/files; a bare / stays as it is.
  if (!root.has_filename() && root.has_relative_path()) root = root.parent_path();
  // Under /data/files, the path /data/files/a/../b gives b and /data/other gives ../other.
  const std::filesystem::path inside = path.lexically_normal().lexically_relative(root);
  if (inside.empty()) return false;
  if (inside == ".") return true;
  // Only the first component is matched, so everything below an own file's name is refused too.
  const std::string first = inside.begin()->string();
  return first != ".." && !engine::IsOwnDataFile(first);
}

std::optional<std::filesystem::path> Folder(std::string_view savePath) {
  auto folder = engine::ConfinedPath(engine::Paths::PersistentDataPath(), savePath);
  if (folder && !MayWrite(*folder)) folder.reset();
  if (!folder) Refuse(savePath);
  return folder;
}

std::optional<std::filesystem::path> File(std::string_view savePath, std::string_view fileName) {
  auto folder = Folder(savePath);
  // Folder has already logged this refusal.
  if (!folder) return std::nullopt;
  // A file needs a name of its own: an empty one would stand for the folder.
  auto file = fileName.empty() ? std::nullopt : engine::ConfinedPath(*folder, fileName);
  if (file && !MayWrite(*file)) file.reset();
  if (!file) Refuse(std::string(savePath) + "/" + std::string(fileName));
  return file;
}

}  // namespace DownloadPaths
