#pragma once

#include <cmath>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/json/json.h"
#include "platform/json/ordered_map.h"
#include "platform/json/writer.h"

// Record binding: a record declares its fields once, in order, and gets both
// reading and writing from that one list:
//
//   struct UnlockData {
//     int level = 0;
//     std::optional<std::string> note;   // a text that can hold nothing
//     JSON_FIELDS_BEGIN(UnlockData)
//     JSON_FIELD(level)
//     JSON_FIELD_AS("note_text", note)   // when the key is not the member's name
//     JSON_FIELDS_END
//   };
//
// Reading: the record is built with its constructor, then each key of the
// object that names a field (exact match first, then one differing only in
// letter case) sets it; unknown keys are ignored. Nested records, lists and
// maps that already hold a value are filled in place (lists get the array's
// elements appended, maps get entries added or replaced). JSON null clears a
// list, map or text and empties an optional or shared field; a plain nested
// record gets its constructor value back. A fractional number or null into
// an int field, or a text into a number field, is a conversion error.
//
// Writing: compact, fields in declaration order, every field written (null
// when it holds nothing), maps as objects with text keys in insertion order.
//
// Types: bool, integers, float, double, enums (as numbers), std::string,
// std::optional<T>, std::shared_ptr<T>, std::vector<T>, json::OrderedMap<K,V>,
// std::map<K,V>, json::Value (any JSON), records, and any type with a
// json::Converter<T> specialisation (static Read and Write).

#define JSON_FIELDS_BEGIN(Type)                   \
  template <class JsonVisitor_>                   \
  static void JsonVisit(JsonVisitor_& visitor_) { \
    using JsonSelf_ [[maybe_unused]] = Type;
#define JSON_FIELD(member) visitor_(#member, &JsonSelf_::member);
#define JSON_FIELD_AS(key, member) visitor_(key, &JsonSelf_::member);
// The fields of a base record, at this place in the order.
#define JSON_BASE(Base) Base::JsonVisit(visitor_);
#define JSON_FIELDS_END }

namespace json {

template <class T, class = void>
struct Converter;  // specialise with: static void Read(const Value&, T&, const std::string& path);
                   //                  static void Write(Writer&, const T&);

namespace detail {

template <class T, class = void>
struct HasConverter : std::false_type {};
template <class T>
struct HasConverter<T, std::void_t<decltype(Converter<T>::Write)>> : std::true_type {};

struct ProbeVisitor {
  template <class M, class C>
  void operator()(const char*, M C::*) {}
};
template <class T, class = void>
struct IsRecord : std::false_type {};
template <class T>
struct IsRecord<T, std::void_t<decltype(T::template JsonVisit<ProbeVisitor>)>> : std::true_type {};

template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};
template <class T>
struct IsShared : std::false_type {};
template <class T>
struct IsShared<std::shared_ptr<T>> : std::true_type {};
template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};
template <class T>
struct IsMap : std::false_type {};
template <class K, class V>
struct IsMap<OrderedMap<K, V>> : std::true_type {};
template <class K, class V, class C, class A>
struct IsMap<std::map<K, V, C, A>> : std::true_type {};

[[noreturn]] void ConversionError(const Value& j, const char* type, const std::string& path);
std::string JoinPath(const std::string& path, std::string_view key);
std::string JoinPath(const std::string& path, size_t index);
std::string NumberToText(const Value& j);

template <class I>
I ReadInteger(const Value& j, const std::string& path) {
  if (j.is_number_unsigned()) {
    uint64_t u = j.get<uint64_t>();
    if (u > static_cast<uint64_t>(std::numeric_limits<I>::max())) ConversionError(j, "integer", path);
    return static_cast<I>(u);
  }
  if (j.is_number_integer()) {
    int64_t v = j.get<int64_t>();
    if constexpr (std::is_signed_v<I>) {
      if (v < static_cast<int64_t>(std::numeric_limits<I>::min()) ||
          v > static_cast<int64_t>(std::numeric_limits<I>::max()))
        ConversionError(j, "integer", path);
    } else {
      if (v < 0 || static_cast<uint64_t>(v) > static_cast<uint64_t>(std::numeric_limits<I>::max()))
        ConversionError(j, "integer", path);
    }
    return static_cast<I>(v);
  }
  if (j.is_number_float()) {
    double d = j.get<double>();
    // The upper bound is 2^digits itself: the maximum of a 64-bit type has no
    // double and would round up to it.
    if (!std::isfinite(d) || d != std::trunc(d) || d < static_cast<double>(std::numeric_limits<I>::min()) ||
        d >= std::ldexp(1.0, std::numeric_limits<I>::digits))
      ConversionError(j, "integer", path);
    return static_cast<I>(d);
  }
  ConversionError(j, "integer", path);
}

template <class K>
K KeyFromText(const std::string& text, const std::string& path) {
  if constexpr (std::is_same_v<K, std::string>) {
    return text;
  } else if constexpr (std::is_integral_v<K>) {
    return ReadInteger<K>(Parse(text), path);
  } else if constexpr (std::is_enum_v<K>) {
    return static_cast<K>(ReadInteger<std::underlying_type_t<K>>(Parse(text), path));
  } else {
    static_assert(sizeof(K) == 0, "map keys are texts, integers or enumerations");
  }
}

template <class K>
std::string KeyToText(const K& key) {
  if constexpr (std::is_same_v<K, std::string>) {
    return key;
  } else if constexpr (std::is_enum_v<K>) {
    return std::to_string(static_cast<std::underlying_type_t<K>>(key));
  } else {
    return std::to_string(key);
  }
}

}  // namespace detail

template <class T>
void ReadValue(const Value& j, T& out, const std::string& path = "");
template <class T>
void WriteValue(Writer& w, const T& v);

namespace detail {

template <class R>
struct FieldReader {
  R& record;
  const std::string& key;
  const Value& value;
  const std::string& path;
  bool ignoreCase;
  bool matched = false;
  template <class M, class C>
  void operator()(const char* name, M C::*member) {
    if (matched) return;
    if (ignoreCase ? !EqualsIgnoreCase(name, key) : key != name) return;
    matched = true;
    ReadValue(value, static_cast<C&>(record).*member, JoinPath(path, key));
  }
};

template <class R>
struct FieldWriter {
  Writer& w;
  const R& record;
  template <class M, class C>
  void operator()(const char* name, M C::*member) {
    w.Key(name);
    WriteValue(w, static_cast<const C&>(record).*member);
  }
};

template <class R>
void ReadRecord(const Value& j, R& rec, const std::string& path) {
  if (!j.is_object()) ConversionError(j, "object", path);
  for (auto it = j.begin(); it != j.end(); ++it) {
    FieldReader<R> exact{rec, it.key(), it.value(), path, false};
    R::JsonVisit(exact);
    if (exact.matched) continue;
    FieldReader<R> loose{rec, it.key(), it.value(), path, true};
    R::JsonVisit(loose);
  }
}

}  // namespace detail

template <class T>
void ReadValue(const Value& j, T& out, const std::string& path) {
  using namespace detail;
  if constexpr (HasConverter<T>::value) {
    Converter<T>::Read(j, out, path);
  } else if constexpr (std::is_same_v<T, Value>) {
    out = j;
  } else if constexpr (std::is_same_v<T, bool>) {
    if (j.is_boolean()) {
      out = j.get<bool>();
    } else if (j.is_number_integer() && (j.get<int64_t>() == 0 || j.get<int64_t>() == 1)) {
      out = j.get<int64_t>() == 1;
    } else {
      ConversionError(j, "boolean", path);
    }
  } else if constexpr (std::is_integral_v<T>) {
    out = ReadInteger<T>(j, path);
  } else if constexpr (std::is_floating_point_v<T>) {
    if (j.is_string()) {
      // The writer's texts for values that JSON numbers cannot hold.
      const auto& s = j.get_ref<const std::string&>();
      if (s == "NaN") {
        out = std::numeric_limits<T>::quiet_NaN();
      } else if (s == "Infinity") {
        out = std::numeric_limits<T>::infinity();
      } else if (s == "-Infinity") {
        out = -std::numeric_limits<T>::infinity();
      } else {
        ConversionError(j, "number", path);
      }
      return;
    }
    if (!j.is_number()) ConversionError(j, "number", path);
    out = static_cast<T>(j.get<double>());
  } else if constexpr (std::is_enum_v<T>) {
    out = static_cast<T>(ReadInteger<std::underlying_type_t<T>>(j, path));
  } else if constexpr (std::is_same_v<T, std::string>) {
    if (j.is_string()) {
      out = j.get<std::string>();
    } else if (j.is_null()) {
      out.clear();
    } else if (j.is_number()) {
      out = NumberToText(j);
    } else if (j.is_boolean()) {
      out = j.get<bool>() ? "True" : "False";
    } else {
      ConversionError(j, "text", path);
    }
  } else if constexpr (IsOptional<T>::value) {
    if (j.is_null()) {
      out.reset();
    } else {
      if (!out) out.emplace();
      ReadValue(j, *out, path);
    }
  } else if constexpr (IsShared<T>::value) {
    if (j.is_null()) {
      out.reset();
    } else {
      if (!out) out = std::make_shared<typename T::element_type>();
      ReadValue(j, *out, path);
    }
  } else if constexpr (IsVector<T>::value) {
    if (j.is_null()) {
      out.clear();
      return;
    }
    if (!j.is_array()) ConversionError(j, "array", path);
    size_t i = 0;
    for (const auto& e : j) {
      typename T::value_type item{};
      ReadValue(e, item, JoinPath(path, i++));
      out.push_back(std::move(item));
    }
  } else if constexpr (IsMap<T>::value) {
    if (j.is_null()) {
      out.clear();
      return;
    }
    if (!j.is_object()) ConversionError(j, "object", path);
    for (auto it = j.begin(); it != j.end(); ++it) {
      std::string p = JoinPath(path, it.key());
      auto key = KeyFromText<typename T::key_type>(it.key(), p);
      typename T::mapped_type value{};
      ReadValue(it.value(), value, p);
      out.insert_or_assign(key, std::move(value));
    }
  } else if constexpr (IsRecord<T>::value) {
    if (j.is_null()) {
      out = T{};
      return;
    }
    ReadRecord(j, out, path);
  } else {
    static_assert(sizeof(T) == 0, "this type has no JSON form");
  }
}

template <class T>
void WriteValue(Writer& w, const T& v) {
  using namespace detail;
  if constexpr (HasConverter<T>::value) {
    Converter<T>::Write(w, v);
  } else if constexpr (std::is_same_v<T, Value>) {
    w.Raw(v);
  } else if constexpr (std::is_same_v<T, bool>) {
    w.Bool(v);
  } else if constexpr (std::is_integral_v<T> && std::is_signed_v<T>) {
    w.Int(v);
  } else if constexpr (std::is_integral_v<T>) {
    w.UInt(v);
  } else if constexpr (std::is_same_v<T, float>) {
    w.Float(v);
  } else if constexpr (std::is_floating_point_v<T>) {
    w.Double(static_cast<double>(v));
  } else if constexpr (std::is_enum_v<T>) {
    w.Int(static_cast<int64_t>(v));
  } else if constexpr (std::is_same_v<T, std::string>) {
    w.String(v);
  } else if constexpr (IsOptional<T>::value || IsShared<T>::value) {
    if (v)
      WriteValue(w, *v);
    else
      w.Null();
  } else if constexpr (IsVector<T>::value) {
    w.BeginArray();
    for (const auto& e : v) {
      w.Element();
      WriteValue(w, e);
    }
    w.EndArray();
  } else if constexpr (IsMap<T>::value) {
    w.BeginObject();
    for (const auto& [key, value] : v) {
      w.Key(KeyToText(key));
      WriteValue(w, value);
    }
    w.EndObject();
  } else if constexpr (IsRecord<T>::value) {
    w.BeginObject();
    FieldWriter<T> fw{w, v};
    T::JsonVisit(fw);
    w.EndObject();
  } else {
    static_assert(sizeof(T) == 0, "this type has no JSON form");
  }
}

// The compact JSON text of a value.
template <class T>
std::string ToText(const T& value) {
  Writer w;
  WriteValue(w, value);
  return w.take();
}

// A new value read from a whole text: nothing for the text "null"; raises
// JsonError for malformed text or a value that does not convert.
template <class T>
std::optional<T> FromText(std::string_view text) {
  Value j = Parse(text);
  if (j.is_null()) return std::nullopt;
  T out{};
  ReadValue(j, out);
  return out;
}

// Fills an existing value from a parsed one (in place, by the reading rules).
template <class T>
void ReadInto(const Value& j, T& out) {
  ReadValue(j, out);
}

template <class T>
Value ToValue(const T& value) {
  return Parse(ToText(value));
}

template <class T>
inline constexpr bool IsRecordV = detail::IsRecord<T>::value;

}  // namespace json
