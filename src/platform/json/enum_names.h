#pragma once

#include <iterator>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/json/record.h"

// Enumerations read and written by member name ("Radial360") instead of
// number, for hand-written formats such as templates. Numbers are still
// read. Declare the names, in value order from 0, after the enumeration and
// outside any namespace:
//
//   JSON_ENUM_NAMES(engine::FillMethod, "Horizontal", "Vertical", "Radial360")

namespace json {

template <class E>
struct EnumNames;

namespace detail {
template <class E, class = void>
struct HasEnumNames : std::false_type {};
template <class E>
struct HasEnumNames<E, std::void_t<decltype(EnumNames<E>::names)>> : std::true_type {};
}  // namespace detail

template <class E>
struct Converter<E, std::enable_if_t<std::is_enum_v<E> && detail::HasEnumNames<E>::value>> {
  static void Read(const Value& j, E& out, const std::string& path) {
    if (j.is_string()) {
      const std::string text = j.get<std::string>();
      int i = 0;
      for (const char* name : EnumNames<E>::names) {
        if (text == name) {
          out = static_cast<E>(i);
          return;
        }
        ++i;
      }
      detail::ConversionError(j, "enumeration member", path);
    }
    out = static_cast<E>(detail::ReadInteger<std::underlying_type_t<E>>(j, path));
  }
  static void Write(Writer& w, const E& v) {
    auto i = static_cast<long long>(v);
    constexpr auto count = static_cast<long long>(std::size(EnumNames<E>::names));
    if (i >= 0 && i < count)
      w.String(EnumNames<E>::names[i]);
    else
      w.Int(i);
  }
};

}  // namespace json

#define JSON_ENUM_NAMES(Type, ...)                        \
  template <>                                             \
  struct json::EnumNames<Type> {                          \
    static constexpr const char* names[] = {__VA_ARGS__}; \
  };
