#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <variant>
#include <vector>

namespace services {

// Outcome of the service's dependency check: only Available lets it run.
enum class DependencyStatus {
  Available,
  UnavailableDisabled,
  UnavailableInvalid,
  UnavailableMissing,
  UnavailablePermission,
  UnavailableUpdateRequired,
  UnavailableUpdating,
  UnavailableOther,
};

// Status of the last remote-configuration fetch.
enum class FetchStatus { Success, Failure, Pending, Other };

// An event parameter: integer, floating point or text.
using AnalyticsParameterValue = std::variant<int64_t, double, std::string>;
struct AnalyticsParameter {
  std::string name;
  AnalyticsParameterValue value;
  friend bool operator==(const AnalyticsParameter&, const AnalyticsParameter&) = default;
};

// The handle of the service's default application; 0 is none.
using AnalyticsAppHandle = uint64_t;

// The analytics and remote-configuration service. Completions of the
// dependency check, the fetch and the activation run on a worker thread of
// the service; every other call is made on the main thread. Calls may be made
// from either thread and implementations guard their own state.
class IAnalyticsService {
 public:
  virtual ~IAnalyticsService() = default;

  // Starts the dependency check; `done` runs later on a worker thread.
  // Raises an error when the check cannot be started.
  virtual void CheckDependencies(std::function<void(DependencyStatus)> done) = 0;
  virtual void SetCollectionEnabled(bool enabled) = 0;
  virtual AnalyticsAppHandle DefaultApp() = 0;
  virtual void ReleaseApp(AnalyticsAppHandle app) = 0;

  // Fetches the remote values, using a cached copy only when it is younger
  // than `cacheExpirationSeconds`; `done` receives the fetch status.
  virtual void Fetch(double cacheExpirationSeconds, std::function<void(FetchStatus)> done) = 0;
  // Makes the fetched values the active ones; `done` runs when that finished.
  virtual void Activate(std::function<void()> done) = 0;
  // The active value's text ("" when there is none). Raises an error when the
  // value cannot be read.
  virtual std::string GetValue(const std::string& key) = 0;

  virtual void LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) = 0;
  virtual void LogEvent(const std::string& name) = 0;
  virtual void SetUserProperty(const std::string& name, const std::string& value) = 0;
};

}  // namespace services
