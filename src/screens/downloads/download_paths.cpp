#include "screens/downloads/download_paths.h"

#include <string>

#include "foundation/utils/log_manager.h"
#include "platform/resources/confined_path.h"
#include "platform/resources/paths.h"

namespace DownloadPaths {

namespace {
void Refuse(std::string_view path) { LogManager::LogError("Download path refused : " + std::string(path)); }
}  // namespace

std::optional<std::filesystem::path> Folder(std::string_view savePath) {
  auto folder = engine::ConfinedPath(engine::Paths::PersistentDataPath(), savePath);
  if (!folder) Refuse(savePath);
  return folder;
}

std::optional<std::filesystem::path> File(std::string_view savePath, std::string_view fileName) {
  auto folder = Folder(savePath);
  if (!folder) return std::nullopt;
  // A file needs a name of its own: an empty one would stand for the folder.
  auto file = fileName.empty() ? std::nullopt : engine::ConfinedPath(*folder, fileName);
  if (!file) Refuse(std::string(savePath) + "/" + std::string(fileName));
  return file;
}

}  // namespace DownloadPaths
