#pragma once

#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/services/analytics/analytics_service.h"

namespace services {

// A scriptable analytics service for tests. Nothing completes by itself: the
// test completes the dependency check and the fetch when it wants, on its own
// thread (standing in for the service's worker thread). Activation completes
// at once unless `holdActivation` is set.
class FakeAnalyticsService final : public IAnalyticsService {
 public:
  struct LoggedEvent {
    std::string name;
    std::optional<std::vector<AnalyticsParameter>> parameters;  // nothing: sent without parameters
  };

  // Script
  bool failToStartCheck = false;  // CheckDependencies raises an error
  bool holdActivation = false;
  void SetFetchedValue(const std::string& key, const std::string& value);  // active after a fetch and activation
  void SetActiveValue(const std::string& key, const std::string& value);
  void FailValue(const std::string& key);  // GetValue of this key raises an error

  // Completions of the pending calls; false when nothing was pending.
  bool CompleteDependencyCheck(DependencyStatus status);
  bool CompleteFetch(FetchStatus status);
  bool CompleteActivation();

  // What happened
  int dependencyChecks() const;
  int fetches() const;
  double lastCacheExpiration() const;
  bool hasPendingDependencyCheck() const;
  bool hasPendingFetch() const;
  bool collectionEnabled() const;
  std::vector<AnalyticsAppHandle> releasedApps() const;
  std::vector<LoggedEvent> events() const;
  std::vector<std::pair<std::string, std::string>> userProperties() const;

  void CheckDependencies(std::function<void(DependencyStatus)> done) override;
  void SetCollectionEnabled(bool enabled) override;
  AnalyticsAppHandle DefaultApp() override { return 7; }
  void ReleaseApp(AnalyticsAppHandle app) override;
  void Fetch(double cacheExpirationSeconds, std::function<void(FetchStatus)> done) override;
  void Activate(std::function<void()> done) override;
  std::string GetValue(const std::string& key) override;
  void LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) override;
  void LogEvent(const std::string& name) override;
  void SetUserProperty(const std::string& name, const std::string& value) override;

 private:
  mutable std::mutex mutex_;
  std::map<std::string, std::string> fetched_;
  std::map<std::string, std::string> active_;
  std::set<std::string> failing_;
  std::function<void(DependencyStatus)> pendingCheck_;
  std::function<void(FetchStatus)> pendingFetch_;
  std::function<void()> pendingActivation_;
  int checks_ = 0;
  int fetches_ = 0;
  double lastCache_ = -1;
  bool collection_ = false;
  std::vector<AnalyticsAppHandle> released_;
  std::vector<LoggedEvent> events_;
  std::vector<std::pair<std::string, std::string>> properties_;
};

}  // namespace services
