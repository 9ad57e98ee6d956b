#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/json/json.h"

namespace json {

// Writes compact JSON text by the game's rules: floats with 7 significant
// digits (9 when 7 do not read back) and ".0" when the text has neither a
// point nor an exponent; doubles the same with 15 or 17 digits; texts with
// the quote, the backslash and control characters escaped and every other
// character, non-ASCII included, as it is.
class Writer {
 public:
  void Null() {
    out_ += "null";
    first_ = false;
  }
  void Bool(bool v) {
    out_ += v ? "true" : "false";
    first_ = false;
  }
  void Int(int64_t v) {
    out_ += std::to_string(v);
    first_ = false;
  }
  void UInt(uint64_t v) {
    out_ += std::to_string(v);
    first_ = false;
  }
  void Float(float v);
  void Double(double v);
  void String(std::string_view s);
  void BeginObject() {
    out_ += '{';
    first_ = true;
  }
  void Key(std::string_view key) {
    Separator();
    String(key);
    out_ += ':';
  }
  void EndObject() {
    out_ += '}';
    first_ = false;
  }
  void BeginArray() {
    out_ += '[';
    first_ = true;
  }
  // Call before each array element.
  void Element() { Separator(); }
  void EndArray() {
    out_ += ']';
    first_ = false;
  }
  // A parsed value, written by the same rules (its floats as doubles).
  void Raw(const Value& v);

  const std::string& text() const { return out_; }
  std::string take() { return std::move(out_); }

 private:
  void Separator() {
    if (!first_) out_ += ',';
    first_ = false;
  }
  std::string out_;
  bool first_ = true;
};

std::string FormatFloat(float v);
std::string FormatDouble(double v);

}  // namespace json
