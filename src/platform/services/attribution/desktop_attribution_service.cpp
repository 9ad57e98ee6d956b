/*
 * Turns attribution calls into "attribution" records of the events log, one for each start and one
 * for each tracked event.
 */
#include "platform/services/attribution/desktop_attribution_service.h"

namespace services {

namespace {
// The pairs become one object, so a repeated key keeps its last value: (a, 1), (a, 2) gives {"a":
// "2"}.
json::Value Pairs(const std::vector<std::pair<std::string, std::string>>& pairs) {
  json::Value out = json::Value::object();
  for (const auto& [k, v] : pairs) out[k] = v;
  return out;
}
}  // namespace

void DesktopAttributionService::Start(const AttributionConfig& config) {
  log_->Append("attribution",
               {{"kind", "start"},
                {"environment", config.environment == AttributionEnvironment::Production ? "production" : "sandbox"},
                {"log_level", config.logLevel}});
}

void DesktopAttributionService::TrackEvent(const AttributionEvent& event) {
  // Chosen by the presence of revenue, not its amount: 0 is still written as "revenue".
  json::Value record = {{"kind", event.revenue ? "revenue" : "event"}};
  if (event.revenue) {
    record["revenue"] = *event.revenue;
    record["currency"] = event.currency;
  }
  if (!event.callbackParameters.empty()) record["callback_params"] = Pairs(event.callbackParameters);
  if (!event.partnerParameters.empty()) record["partner_params"] = Pairs(event.partnerParameters);
  log_->Append("attribution", record);
}

}  // namespace services
