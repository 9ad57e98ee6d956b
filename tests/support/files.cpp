/*
 * Reads test files, whole or as JSON lines, and turns text into bytes.
 */
#include "support/files.h"

#include <fstream>
#include <sstream>

namespace testing_support {

std::string ReadFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

std::vector<json::Value> ReadJsonLines(const std::filesystem::path& file) {
  std::vector<json::Value> out;
  std::ifstream in(file);
  // Blank lines are parsed too, not skipped; a file that cannot be opened gives an empty list.
  for (std::string line; std::getline(in, line);) out.push_back(json::Parse(line));
  return out;
}

std::vector<uint8_t> Bytes(std::string_view text) { return {text.begin(), text.end()}; }

}  // namespace testing_support
