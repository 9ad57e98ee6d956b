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

// Parses a whole text; raises JsonError when it is not JSON.
Value Parse(std::string_view text);

// Case-insensitive comparison of ASCII letters (key matching).
bool EqualsIgnoreCase(std::string_view a, std::string_view b);

}  // namespace json
