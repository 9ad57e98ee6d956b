#pragma once

#include <filesystem>
#include <string>

namespace engine {

// The folders the game reads and writes. Each is a setting: the executable
// sets them from its command line, tests point them at temporary folders.
struct Paths {
  // Where downloads, caches and the preference store live. Default: the
  // per-user data folder ($XDG_DATA_HOME or ~/.local/share) + "/hotel-game".
  static const std::filesystem::path& PersistentDataPath();
  static void SetPersistentDataPath(std::filesystem::path path);

  // The build's resource folder: built-in resources loaded by path.
  static const std::filesystem::path& ResourcesPath();
  static void SetResourcesPath(std::filesystem::path path);

  // The build's packaged-assets folder (built-in asset archives).
  static const std::filesystem::path& PackagedAssetsPath();
  static void SetPackagedAssetsPath(std::filesystem::path path);

  // The application package's path as the package-internal locations name
  // it. Default (empty setting): the packaged-assets folder's own path.
  static std::string PackagePath();
  static void SetPackagePath(std::string path);
  // "jar:file://" + PackagePath() + "!/assets/Android/": the start of every
  // package-internal location; what follows it is relative to the
  // packaged-assets folder.
  static std::string PackageAssetsUrl();

  // The default of the persistent data folder for this user.
  static std::filesystem::path DefaultPersistentDataPath();
};

}  // namespace engine
