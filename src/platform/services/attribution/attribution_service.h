#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace services {

enum class AttributionEnvironment { Sandbox, Production };

struct AttributionConfig {
  std::string appToken;  // a setting; never logged
  AttributionEnvironment environment = AttributionEnvironment::Production;
  std::string logLevel = "info";
};

// One attribution event: an event token, optionally with revenue and
// callback or partner parameters.
struct AttributionEvent {
  std::string token;  // a setting or table value; never logged
  std::optional<double> revenue;
  std::string currency;
  std::vector<std::pair<std::string, std::string>> callbackParameters;
  std::vector<std::pair<std::string, std::string>> partnerParameters;
};

// The attribution service. All calls on the main thread.
class IAttributionService {
 public:
  virtual ~IAttributionService() = default;
  virtual void Start(const AttributionConfig& config) = 0;
  virtual void TrackEvent(const AttributionEvent& event) = 0;
};

}  // namespace services
