#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace engine {

struct ZipEntry {
  std::string name;  // as stored, not checked here
  std::vector<uint8_t> bytes;
};

// Writes a ZIP file of the entries, in order, deflated and with one fixed
// time, so the same entries always give the same bytes. The file is written
// beside `path` and renamed over it. False, with the reason in `error`, when
// it cannot be written.
bool WriteZipFile(const std::filesystem::path& path, const std::vector<ZipEntry>& entries, std::string* error);

}  // namespace engine
