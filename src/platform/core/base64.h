#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Base64 with the standard alphabet and "=" padding, no line breaks.
std::string Base64Encode(std::span<const uint8_t> bytes);

// Strict decoding: blanks, tabs and line breaks are skipped; any other
// character outside the alphabet, a length that is not a multiple of 4 or
// misplaced "=" gives nothing.
std::optional<std::vector<uint8_t>> Base64Decode(std::string_view text);

}  // namespace engine
