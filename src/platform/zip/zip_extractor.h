#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

namespace engine {

// Bounds on what one archive may unpack to.
struct ZipLimits {
  size_t maxEntries = 20000;
  uint64_t maxTotalBytes = 2ull * 1024 * 1024 * 1024;
};

struct ZipExtractResult {
  bool ok = false;
  std::string error;  // why nothing was installed; empty on success
  size_t files = 0;   // files written
};

// Unpacks a ZIP archive into `targetDir` (made when missing), replacing files
// of the same path, synchronously. Archives come from downloads, so every
// entry must be a relative path of plain segments (no "..", no absolute path,
// no backslash), no entry may be a link, no folder on an entry's way inside
// `targetDir` may be a link, and the entry count and the total size stay
// within `limits`; the declared sizes are checked against what is read. The
// whole archive is unpacked into a staging folder first and moved into place
// only when every entry was read intact, so a refused or damaged archive
// leaves the folder as it was.
ZipExtractResult ExtractZip(const std::filesystem::path& archive, const std::filesystem::path& targetDir,
                            const ZipLimits& limits = {});

}  // namespace engine
