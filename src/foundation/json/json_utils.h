#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/json/record.h"

// The common entry to the JSON reader and writer for records, tables, stored
// items, server replies and remote configuration. Both raise json::JsonError
// to the caller; nothing here catches it.
class JsonUtils {
 public:
  template <class T>
  static std::string SerializeObject(const T& value) {
    return json::ToText(value);
  }
  // Nothing for the whole text "null".
  template <class T>
  static std::optional<T> DeserializeObject(std::string_view text) {
    return json::FromText<T>(text);
  }
};
