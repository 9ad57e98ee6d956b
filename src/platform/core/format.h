#pragma once

#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Composite formatting with numbered placeholders "{0}", "{1}", ...; "{{" and
// "}}" stand for braces. A placeholder without an argument stays as written.
std::string FormatIndexed(std::string_view format, const std::vector<std::string>& args);

template <class T>
std::string ToText(const T& value) {
  if constexpr (std::is_convertible_v<T, std::string_view>) {
    return std::string(std::string_view(value));
  } else if constexpr (std::is_same_v<T, bool>) {
    return value ? "True" : "False";
  } else {
    std::ostringstream s;
    s << value;
    return s.str();
  }
}

template <class... Args>
std::string Format(std::string_view format, const Args&... args) {
  return FormatIndexed(format, std::vector<std::string>{ToText(args)...});
}

}  // namespace engine
