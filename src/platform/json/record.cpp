/*
 * Non-template helpers behind the record binding: raising a failed conversion with its path,
 * building that path, and giving the text of a number read into a string field.
 */
#include "platform/json/record.h"

namespace json::detail {

void ConversionError(const Value& j, const char* type, const std::string& path) {
  std::string shown = j.dump();
  // 61 characters and three dots make 64.
  if (shown.size() > 64) shown = shown.substr(0, 61) + "...";
  throw JsonError("Error converting value " + shown + " to " + type + ". Path '" + path + "'.");
}

std::string JoinPath(const std::string& path, std::string_view key) {
  if (path.empty()) return std::string(key);
  return path + "." + std::string(key);
}

std::string JoinPath(const std::string& path, size_t index) { return path + "[" + std::to_string(index) + "]"; }

std::string NumberToText(const Value& j) {
  // Tested first, since is_number_integer also holds for unsigned values and int64_t cannot hold
  // the largest.
  if (j.is_number_unsigned()) return std::to_string(j.get<uint64_t>());
  if (j.is_number_integer()) return std::to_string(j.get<int64_t>());
  std::string text = FormatDouble(j.get<double>());
  // A number read as text has no forced decimal place.
  if (text.size() > 2 && text.compare(text.size() - 2, 2, ".0") == 0) text.resize(text.size() - 2);
  return text;
}

}  // namespace json::detail
