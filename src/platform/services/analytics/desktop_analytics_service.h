#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <mutex>

#include "platform/services/analytics/analytics_service.h"
#include "platform/services/events_log.h"
#include "platform/services/worker_thread.h"

namespace services {

// The analytics service on this machine: remote values come from a local
// JSON file (an object of key -> value; a value that is not a text is used as
// its JSON text), completions arrive on a worker thread (after a delay when
// one is set), and every event and user property is appended to the events log.
class DesktopAnalyticsService final : public IAnalyticsService {
 public:
  struct Settings {
    std::filesystem::path remoteValuesFile;  // empty or absent file: no values
    double completionDelaySeconds = 0;
  };

  DesktopAnalyticsService(Settings settings, std::shared_ptr<EventsLog> log);
  ~DesktopAnalyticsService() override;

  void CheckDependencies(std::function<void(DependencyStatus)> done) override;
  void SetCollectionEnabled(bool enabled) override;
  AnalyticsAppHandle DefaultApp() override { return 1; }
  void ReleaseApp(AnalyticsAppHandle) override {}
  void Fetch(double cacheExpirationSeconds, std::function<void(FetchStatus)> done) override;
  void Activate(std::function<void()> done) override;
  std::string GetValue(const std::string& key) override;
  void LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) override;
  void LogEvent(const std::string& name) override;
  void SetUserProperty(const std::string& name, const std::string& value) override;

 private:
  FetchStatus ReadValuesFile();

  Settings settings_;
  std::shared_ptr<EventsLog> log_;
  std::mutex mutex_;
  std::map<std::string, std::string> fetched_;
  std::map<std::string, std::string> active_;
  bool hasFetched_ = false;
  // Last member: destroyed first, so no task runs on a half-destroyed service.
  WorkerThread worker_;
};

}  // namespace services
