#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

namespace engine {

// Bounds on what one archive may unpack to. Sizes are the declared ones and
// are checked again while reading.
struct ZipLimits {
  size_t maxEntries = 20000;
  uint64_t maxEntryBytes = 256ull * 1024 * 1024;
  uint64_t maxTotalBytes = 2ull * 1024 * 1024 * 1024;
  // Unpacked over packed size, for each entry and for the whole archive,
  // once they unpack to more than `ratioFloorBytes` (small texts of one
  // repeated byte compress far better than anything real).
  double maxRatio = 100;
  uint64_t ratioFloorBytes = 1024 * 1024;
};

struct ZipExtractOptions {
  ZipLimits limits = {};
  // Whether an entry may be written at `destination` (inside the target);
  // one that may not refuses the archive. Empty: every entry may.
  std::function<bool(const std::filesystem::path& destination)> mayWrite = nullptr;
  // Raised from another thread to give up; the target stays as it was.
  const std::atomic<bool>* cancel = nullptr;
};

struct ZipExtractResult {
  bool ok = false;
  std::string error;  // why nothing was installed; empty on success
  size_t files = 0;   // files written
};

// Unpacks a ZIP archive into `targetDir` (made when missing), replacing files
// of the same path, synchronously (any thread). Archives come from
// downloads, so every entry must be a relative path of plain segments (no
// "..", no absolute path, no backslash), named once (no two entries of one
// path, no file where another entry needs a folder), no entry may be a link,
// no folder on an entry's way inside `targetDir` may be a link, and the
// limits hold. The whole archive is unpacked into a staging folder first and
// moved into place only when every entry was read intact; a failure while
// moving puts back what was replaced. A refused, damaged or cancelled
// archive leaves the folder exactly as it was.
ZipExtractResult ExtractZip(const std::filesystem::path& archive, const std::filesystem::path& targetDir,
                            const ZipExtractOptions& options);
inline ZipExtractResult ExtractZip(const std::filesystem::path& archive, const std::filesystem::path& targetDir,
                                   const ZipLimits& limits = {}) {
  return ExtractZip(archive, targetDir, ZipExtractOptions{limits, nullptr, nullptr});
}

// Whether `archive` opens as a ZIP archive whose entries can be listed;
// the reason in `error` when it does not. Reads no entry's data.
bool CanOpenZip(const std::filesystem::path& archive, std::string* error);

}  // namespace engine
