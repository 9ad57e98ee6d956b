#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/graphics/sprite.h"

// A byte cache in plain files and the sprite built from a cached image. File
// errors (missing file, no access) reach the caller as
// std::filesystem::filesystem_error; only ClearCacheFiles catches its own.
class IOUtils {
 public:
  // Creates the folder with its missing parents.
  static void CheckAndCreateDirectory(const std::filesystem::path& dir);
  // Writes `bytes` to folderPath/fileName (creating the folder), replacing an
  // existing file through a temporary one so that a reader never sees half.
  static void SaveCache(const std::filesystem::path& folderPath, const std::string& fileName,
                        std::span<const uint8_t> bytes);
  static std::vector<uint8_t> LoadCache(const std::filesystem::path& savePath);
  // Nothing when the file holds no PNG or JPEG image.
  static std::shared_ptr<engine::Sprite> LoadSpriteFromCache(const std::filesystem::path& assetPath);
  // A new texture and a sprite covering it, pivot at the centre; nothing (and
  // one error line) when the bytes are no PNG or JPEG image.
  static std::shared_ptr<engine::Sprite> CreateSpriteFromBytes(std::span<const uint8_t> bytes);
  // Deletes the files directly in the folder whose last change lies 4 days or
  // more before now on the device clock. Linux keeps no portable creation
  // time, and cache files are written once, so the change time stands for it.
  static void ClearCacheFiles(const std::filesystem::path& assetPath);
};
