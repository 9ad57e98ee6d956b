/*
 * Turns numbers, texts and parsed documents into the JSON text gathered in out_. Numbers are tried
 * in a short form first and in a longer one when the short does not read back. Values never write
 * commas themselves: they clear first_, and the next Key or Element puts the comma. Raw walks a
 * parsed document through these same methods, so both routes give the same text.
 */
#include "platform/json/writer.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace json {

namespace {

std::string AddDecimalPlace(std::string text) {
  // "5" becomes "5.0", while "1E+20" already shows that it is no integer.
  if (text.find_first_of(".Ee") == std::string::npos) text += ".0";
  return text;
}

template <class T>
std::string Special(T v) {
  // NaN goes first: it compares false with 0 and would come out as "-Infinity".
  if (std::isnan(v)) return "NaN";
  return v > 0 ? "Infinity" : "-Infinity";
}

}  // namespace

std::string FormatFloat(float v) {
  if (!std::isfinite(v)) return Special(v);
  char buf[40];
  std::snprintf(buf, sizeof buf, "%.7G", static_cast<double>(v));
  // 16777216 gives "1.677722E+07", which reads back as 16777220, so nine digits are used:
  // "16777216".
  if (std::strtof(buf, nullptr) != v) std::snprintf(buf, sizeof buf, "%.9G", static_cast<double>(v));
  return AddDecimalPlace(buf);
}

std::string FormatDouble(double v) {
  if (!std::isfinite(v)) return Special(v);
  char buf[40];
  std::snprintf(buf, sizeof buf, "%.15G", v);
  // 0.1 + 0.2 gives "0.3" with 15 digits, which is another double; 17 digits give
  // "0.30000000000000004".
  if (std::strtod(buf, nullptr) != v) std::snprintf(buf, sizeof buf, "%.17G", v);
  return AddDecimalPlace(buf);
}

void Writer::Float(float v) {
  if (!std::isfinite(v)) {
    // JSON has no such numbers, so they go out as quoted texts that ReadValue accepts for
    // floating-point fields.
    String(Special(v));
    return;
  }
  out_ += FormatFloat(v);
  first_ = false;
}

void Writer::Double(double v) {
  if (!std::isfinite(v)) {
    String(Special(v));
    return;
  }
  out_ += FormatDouble(v);
  first_ = false;
}

void Writer::String(std::string_view s) {
  out_ += '"';
  for (size_t i = 0; i < s.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    switch (c) {
      case '"':
        out_ += "\\\"";
        continue;
      case '\\':
        out_ += "\\\\";
        continue;
      case '\n':
        out_ += "\\n";
        continue;
      case '\r':
        out_ += "\\r";
        continue;
      case '\t':
        out_ += "\\t";
        continue;
      case '\b':
        out_ += "\\b";
        continue;
      case '\f':
        out_ += "\\f";
        continue;
      default:
        break;
    }
    if (c < 0x20) {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\u%04x", c);
      out_ += buf;
      continue;
    }
    // U+0085, U+2028 and U+2029 count as line breaks in script texts: escaped too.
    if (c == 0xC2 && i + 1 < s.size() && static_cast<unsigned char>(s[i + 1]) == 0x85) {
      out_ += "\\u0085";
      // Skips the second byte of the character, which is already covered by the escape.
      ++i;
      continue;
    }
    if (c == 0xE2 && i + 2 < s.size() && static_cast<unsigned char>(s[i + 1]) == 0x80 &&
        (static_cast<unsigned char>(s[i + 2]) == 0xA8 || static_cast<unsigned char>(s[i + 2]) == 0xA9)) {
      out_ += static_cast<unsigned char>(s[i + 2]) == 0xA8 ? "\\u2028" : "\\u2029";
      i += 2;
      continue;
    }
    out_ += static_cast<char>(c);
  }
  out_ += '"';
  first_ = false;
}

void Writer::Raw(const Value& v) {
  switch (v.type()) {
    case Value::value_t::null:
    case Value::value_t::discarded:
      Null();
      return;
    case Value::value_t::boolean:
      Bool(v.get<bool>());
      return;
    case Value::value_t::number_integer:
      Int(v.get<int64_t>());
      return;
    case Value::value_t::number_unsigned:
      UInt(v.get<uint64_t>());
      return;
    case Value::value_t::number_float:
      Double(v.get<double>());
      return;
    case Value::value_t::string:
      String(v.get_ref<const std::string&>());
      return;
    case Value::value_t::array:
      BeginArray();
      for (const auto& e : v) {
        Element();
        Raw(e);
      }
      EndArray();
      return;
    case Value::value_t::object:
      BeginObject();
      for (auto it = v.begin(); it != v.end(); ++it) {
        Key(it.key());
        Raw(it.value());
      }
      EndObject();
      return;
    case Value::value_t::binary:
      // Binary data has no JSON form.
      Null();
      return;
  }
}

}  // namespace json
