#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/json/json.h"

namespace testing_support {

// The whole file's bytes; empty when it cannot be read.
std::string ReadFile(const std::filesystem::path& file);
// One JSON value per line of the file (an events log).
std::vector<json::Value> ReadJsonLines(const std::filesystem::path& file);
std::vector<uint8_t> Bytes(std::string_view text);

}  // namespace testing_support
