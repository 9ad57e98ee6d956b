#pragma once

#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <string_view>

namespace json {

// A parsed JSON document that keeps the order of object members.
using Value = nlohmann::ordered_json;

// Malformed text, or a value that cannot be converted to its field's type.
class JsonError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Arrays and objects may nest this deep in any text read from outside; deeper
// texts are refused before parsing, since reading, copying and writing a
// document recurse once per level (a few kilobytes nested thousands deep
// would otherwise overflow the stack).
inline constexpr int kMaxDepth = 256;

// Parses a whole text; raises JsonError when it is not JSON or nests deeper
// than kMaxDepth.
Value Parse(std::string_view text);

// Case-insensitive comparison of ASCII letters (key matching).
bool EqualsIgnoreCase(std::string_view a, std::string_view b);

}  // namespace json
