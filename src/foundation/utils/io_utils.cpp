/*
 * Saves, loads and ages plain cache files and turns image bytes into sprites. LoadSpriteFromCache
 * feeds LoadCache into CreateSpriteFromBytes, so an unreadable file throws while undecodable bytes
 * give a null sprite. SaveCache makes its folder before it writes. No state is held between calls;
 * what they share is the folder on disk.
 */
#include "foundation/utils/io_utils.h"

#include <cerrno>
#include <chrono>
#include <fstream>
#include <iterator>
#include <system_error>

#include "foundation/utils/log_manager.h"
#include "platform/core/date_time.h"
#include "platform/engine/clock.h"
#include "platform/graphics/image_decoder.h"

namespace fs = std::filesystem;

namespace {

[[noreturn]] void Raise(const std::string& what, const fs::path& path, int error) {
  throw fs::filesystem_error(what, path, std::error_code(error, std::generic_category()));
}

// In whole ticks, so that a file exactly 4 days old is not read as younger.
engine::DateTime ToUtc(fs::file_time_type time) {
  using Ticks = std::chrono::duration<int64_t, std::ratio<1, engine::TimeSpan::kTicksPerSecond>>;
  // The epoch of file_clock is left to the implementation, so the time is moved to the system
  // clock, which counts from 1970.
  const auto system = std::chrono::file_clock::to_sys(time);
  // floor rounds towards the past before 1970 too, where a plain cast would round towards zero.
  const int64_t sinceEpoch = std::chrono::floor<Ticks>(system.time_since_epoch()).count();
  const int64_t epoch = engine::DateTime::FromUnixSeconds(0).ticks();
  return engine::DateTime(epoch, engine::DateTimeKind::Utc).Add(engine::TimeSpan(sinceEpoch));
}

}  // namespace

void IOUtils::CheckAndCreateDirectory(const fs::path& dir) {
  if (!fs::exists(dir)) fs::create_directories(dir);
}

void IOUtils::SaveCache(const fs::path& folderPath, const std::string& fileName, std::span<const uint8_t> bytes) {
  CheckAndCreateDirectory(folderPath);
  const fs::path target = folderPath / fileName;
  fs::path temp = target;
  // Appended to the full name, so a.png is written as a.png.tmp beside its target and the rename
  // stays within one folder.
  temp += ".tmp";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    if (!out) Raise("cannot write cache file", temp, EACCES);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes the buffer, so a full disk shows in the check below instead of being lost in
    // the destructor.
    out.close();
    if (!out) {
      // A failed removal is swallowed so that the write error is the one reported.
      std::error_code ignored;
      fs::remove(temp, ignored);
      Raise("cannot write cache file", temp, EIO);
    }
  }
  // Reached only once the stream is closed and checked; until here an old target is untouched.
  fs::rename(temp, target);
}

std::vector<uint8_t> IOUtils::LoadCache(const fs::path& savePath) {
  std::ifstream in(savePath, std::ios::binary);
  // The stream does not say why it failed to open, so the file's existence picks the error code.
  if (!in) Raise("cannot read cache file", savePath, fs::exists(savePath) ? EACCES : ENOENT);
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) Raise("cannot read cache file", savePath, EIO);
  return bytes;
}

std::shared_ptr<engine::Sprite> IOUtils::LoadSpriteFromCache(const fs::path& assetPath) {
  return CreateSpriteFromBytes(LoadCache(assetPath));
}

std::shared_ptr<engine::Sprite> IOUtils::CreateSpriteFromBytes(std::span<const uint8_t> bytes) {
  std::string error;
  auto texture = engine::DecodeImage(bytes, &error);
  if (!texture) {
    LogManager::LogError("CreateSpriteFromBytes : " + error);
    return nullptr;
  }
  auto sprite = std::make_shared<engine::Sprite>();
  sprite->rect = engine::Rect{0, 0, static_cast<float>(texture->width), static_cast<float>(texture->height)};
  sprite->pivot = engine::Vector2{0.5f, 0.5f};
  // The texture is moved from here, so its width and height had to be read into the rect first.
  sprite->texture = std::make_shared<const engine::Texture>(std::move(*texture));
  return sprite;
}

void IOUtils::ClearCacheFiles(const fs::path& assetPath) {
  // The try encloses the whole loop: one failing entry ends the sweep, and files deleted before it
  // stay deleted.
  try {
    if (!fs::is_directory(assetPath)) return;
    const engine::DateTime now = engine::DeviceClock::LocalNow();
    const engine::TimeSpan maxAge(4 * engine::TimeSpan::kTicksPerDay);
    for (const auto& entry : fs::directory_iterator(assetPath)) {
      if (!entry.is_regular_file()) continue;
      const engine::DateTime changed = engine::DeviceClock::ToLocal(ToUtc(entry.last_write_time()));
      if (now - changed >= maxAge) fs::remove(entry.path());
    }
  } catch (const std::exception& e) {
    LogManager::LogError(std::string("ClearCacheFiles : ") + e.what());
  }
}
