#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace fuzz {

// The input as text.
inline std::string_view Text(const uint8_t* data, size_t size) {
  return std::string_view(reinterpret_cast<const char*>(data), size);
}

// A folder of this process's own, made once and removed at exit.
const std::filesystem::path& ScratchDir();

// Writes `bytes` to `file` (creating its folder), replacing what was there.
void WriteFile(const std::filesystem::path& file, std::string_view bytes);

// Every path below `dir` with its content, one line each, sorted: what a
// reader must leave as it was.
std::string Snapshot(const std::filesystem::path& dir);

// Ends the run as a finding when a rule the code promises does not hold.
void Require(bool rule, const char* what);

}  // namespace fuzz
