#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace testing_support {

// One entry of a test archive: a file (or a folder when the name ends in
// "/"), or a link whose content is its target.
struct ZipEntry {
  std::string name;
  std::string content;
  bool link = false;
};

// Writes a ZIP archive with exactly these entry names (unsafe ones too).
void WriteZip(const std::filesystem::path& file, const std::vector<ZipEntry>& entries);
// The bytes of such an archive.
std::string ZipBytes(const std::vector<ZipEntry>& entries);

}  // namespace testing_support
