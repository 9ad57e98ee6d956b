/*
 * Serves remote values from a local JSON file and turns events and user properties into events log
 * records. A fetch reads the file on the worker into fetched_, an activation copies that into
 * active_, and GetValue looks in active_, so a new value shows after both steps have run. mutex_
 * guards both maps and the flag, which the worker writes while callers read.
 */
#include "platform/services/analytics/desktop_analytics_service.h"

#include <fstream>
#include <sstream>

#include "platform/core/log.h"

namespace services {

namespace {
json::Value ParameterValue(const AnalyticsParameterValue& value) {
  return std::visit([](const auto& v) { return json::Value(v); }, value);
}
}  // namespace

DesktopAnalyticsService::DesktopAnalyticsService(Settings settings, std::shared_ptr<EventsLog> log)
    : settings_(std::move(settings)), log_(std::move(log)) {}

DesktopAnalyticsService::~DesktopAnalyticsService() = default;

void DesktopAnalyticsService::CheckDependencies(std::function<void(DependencyStatus)> done) {
  worker_.Post(settings_.completionDelaySeconds, [done = std::move(done)] {
    if (done) done(DependencyStatus::Available);
  });
}

void DesktopAnalyticsService::SetCollectionEnabled(bool enabled) {}

FetchStatus DesktopAnalyticsService::ReadValuesFile() {
  std::map<std::string, std::string> values;
  const auto& file = settings_.remoteValuesFile;
  std::error_code ec;
  // A missing file leaves the map empty and still succeeds, so the next activation clears the
  // active values.
  if (!file.empty() && std::filesystem::exists(file, ec)) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    try {
      json::Value doc = json::Parse(text.str());
      // Thrown inside the try so that a valid array or number fails the same way as a syntax
      // error.
      if (!doc.is_object()) throw json::JsonError("not an object");
      for (auto it = doc.begin(); it != doc.end(); ++it)
        values[it.key()] = it.value().is_string() ? it.value().get<std::string>() : it.value().dump();
    } catch (const std::exception& ex) {
      engine::Log::Error("Remote values file cannot be read: " + file.string() + " " + ex.what());
      return FetchStatus::Failure;
    }
  }
  // Reached when the whole file was read; a failure returns earlier and keeps the previous fetched
  // values.
  std::lock_guard<std::mutex> lock(mutex_);
  fetched_ = std::move(values);
  hasFetched_ = true;
  return FetchStatus::Success;
}

void DesktopAnalyticsService::Fetch(double, std::function<void(FetchStatus)> done) {
  // The file is read on every fetch: this stand-in keeps no cache.
  worker_.Post(settings_.completionDelaySeconds, [this, done = std::move(done)] {
    FetchStatus status = ReadValuesFile();
    if (done) done(status);
  });
}

void DesktopAnalyticsService::Activate(std::function<void()> done) {
  worker_.Post(0, [this, done = std::move(done)] {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      // Replaces the whole map, so keys gone from the file disappear; before the first successful
      // read active_ stays as it is.
      if (hasFetched_) active_ = fetched_;
    }
    // Called with the lock released, because the callback may call GetValue, which takes the same
    // non-recursive mutex.
    if (done) done();
  });
}

std::string DesktopAnalyticsService::GetValue(const std::string& key) {
  std::lock_guard<std::mutex> lock(mutex_);
  auto it = active_.find(key);
  return it == active_.end() ? std::string() : it->second;
}

void DesktopAnalyticsService::LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) {
  json::Value params = json::Value::object();
  for (const auto& p : parameters) params[p.name] = ParameterValue(p.value);
  log_->Append("analytics", {{"kind", "event"}, {"name", name}, {"params", params}});
}

void DesktopAnalyticsService::LogEvent(const std::string& name) {
  log_->Append("analytics", {{"kind", "event"}, {"name", name}});
}

void DesktopAnalyticsService::SetUserProperty(const std::string& name, const std::string& value) {
  log_->Append("analytics", {{"kind", "user_property"}, {"name", name}, {"value", value}});
}

}  // namespace services
