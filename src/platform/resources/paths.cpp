/*
 * Keeps the folder settings in function-local statics, each given its default on first use, so
 * code that runs during static initialisation can ask for them too. The folder getters return
 * references to these statics, so a reference taken earlier shows the value of a later set. The
 * package path and its URL are put together anew on each call.
 */
#include "platform/resources/paths.h"

#include <cstdlib>

#include "build/build_settings.h"

namespace engine {

namespace {
std::filesystem::path& Persistent() {
  static std::filesystem::path p = Paths::DefaultPersistentDataPath();
  return p;
}
std::filesystem::path& ResourcesRoot() {
  static std::filesystem::path p = std::filesystem::path(build_settings::kBinaryDir) / "resources";
  return p;
}
std::filesystem::path& PackagedRoot() {
  static std::filesystem::path p = std::filesystem::path(build_settings::kBinaryDir) / "packaged";
  return p;
}
std::string& PackageSetting() {
  static std::string p;
  return p;
}
}  // namespace

std::filesystem::path Paths::DefaultPersistentDataPath() {
  // A variable that is set but empty counts as unset, and the next choice is tried.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "hotel-game";
  if (const char* home = std::getenv("HOME"); home && *home)
    return std::filesystem::path(home) / ".local" / "share" / "hotel-game";
  return std::filesystem::temp_directory_path() / "hotel-game";
}

const std::filesystem::path& Paths::PersistentDataPath() { return Persistent(); }
void Paths::SetPersistentDataPath(std::filesystem::path path) { Persistent() = std::move(path); }
const std::filesystem::path& Paths::ResourcesPath() { return ResourcesRoot(); }
void Paths::SetResourcesPath(std::filesystem::path path) { ResourcesRoot() = std::move(path); }
const std::filesystem::path& Paths::PackagedAssetsPath() { return PackagedRoot(); }
void Paths::SetPackagedAssetsPath(std::filesystem::path path) { PackagedRoot() = std::move(path); }
// The fallback is read at each call, so it follows a later SetPackagedAssetsPath.
std::string Paths::PackagePath() { return PackageSetting().empty() ? PackagedAssetsPath().string() : PackageSetting(); }
void Paths::SetPackagePath(std::string path) { PackageSetting() = std::move(path); }
std::string Paths::PackageAssetsUrl() { return "jar:file://" + PackagePath() + "!/assets/Android/"; }

}  // namespace engine
