/*
 * Converts the stored variant to the service's parameter type or to text, testing for int, then
 * double, which leaves string as the remaining case.
 */
#include "foundation/analytics/analytics_value.h"

#include "platform/json/writer.h"

services::AnalyticsParameterValue AnalyticsValue::ToParameter() const {
  if (auto* i = std::get_if<int>(&value_)) return int64_t{*i};
  if (auto* d = std::get_if<double>(&value_)) return *d;
  return std::get<std::string>(value_);
}

std::string AnalyticsValue::ToText() const {
  if (auto* i = std::get_if<int>(&value_)) return std::to_string(*i);
  if (auto* d = std::get_if<double>(&value_)) return json::FormatDouble(*d);
  return std::get<std::string>(value_);
}
