#pragma once

#include <concepts>
#include <string>
#include <type_traits>
#include <variant>

#include "platform/json/ordered_map.h"
#include "platform/services/analytics/analytics_service.h"

// One value of an analytics event's parameters: a 32-bit integer (sent as an
// integer), a double (sent as floating point) or a text. An enumeration value
// is kept as its member name (found through `EnumName`). Other kinds are not
// taken implicitly: the caller writes them as text.
class AnalyticsValue {
 public:
  AnalyticsValue() : value_(0) {}
  AnalyticsValue(int v) : value_(v) {}
  AnalyticsValue(double v) : value_(v) {}
  AnalyticsValue(std::string v) : value_(std::move(v)) {}
  AnalyticsValue(const char* v) : value_(std::string(v)) {}
  template <class E>
  requires std::is_enum_v<E> && requires(E e) {
    { EnumName(e) } -> std::convertible_to<std::string>;
  }
  AnalyticsValue(E e) : value_(std::string(EnumName(e))) {}
  AnalyticsValue(bool) = delete;
  AnalyticsValue(float) = delete;
  AnalyticsValue(long) = delete;
  AnalyticsValue(long long) = delete;

  const std::variant<int, double, std::string>& value() const { return value_; }
  services::AnalyticsParameterValue ToParameter() const;
  // The value's text form (decimal for numbers).
  std::string ToText() const;

  friend bool operator==(const AnalyticsValue&, const AnalyticsValue&) = default;

 private:
  std::variant<int, double, std::string> value_;
};

// An event's parameters in insertion order, the order in which they are sent.
using AnalyticsParams = json::OrderedMap<std::string, AnalyticsValue>;
