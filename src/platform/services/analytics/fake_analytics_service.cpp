/*
 * Keeps the callback of each asynchronous call until a Complete method runs it on the calling
 * thread, and records the other calls for the getters. Values set as fetched reach active_ through
 * CompleteActivation, while SetActiveValue makes a value readable at once. There is one pending
 * slot for each kind of call, so a second call before completion replaces the first callback.
 * mutex_ guards the slots and records, and callbacks run with it released.
 */
#include "platform/services/analytics/fake_analytics_service.h"

#include <stdexcept>

namespace services {

void FakeAnalyticsService::SetFetchedValue(const std::string& key, const std::string& value) {
  std::lock_guard<std::mutex> lock(mutex_);
  fetched_[key] = value;
}

void FakeAnalyticsService::SetActiveValue(const std::string& key, const std::string& value) {
  std::lock_guard<std::mutex> lock(mutex_);
  active_[key] = value;
}

void FakeAnalyticsService::FailValue(const std::string& key) {
  std::lock_guard<std::mutex> lock(mutex_);
  failing_.insert(key);
}

bool FakeAnalyticsService::CompleteDependencyCheck(DependencyStatus status) {
  std::function<void(DependencyStatus)> done;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // The swap empties the slot under the lock, so a callback runs at most once and may itself
    // start a new check.
    done.swap(pendingCheck_);
  }
  if (!done) return false;
  done(status);
  return true;
}

// The status goes to the callback alone: a Failure leaves the fetched values in place, and a later
// activation still copies them.
bool FakeAnalyticsService::CompleteFetch(FetchStatus status) {
  std::function<void(FetchStatus)> done;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    done.swap(pendingFetch_);
  }
  if (!done) return false;
  done(status);
  return true;
}

bool FakeAnalyticsService::CompleteActivation() {
  std::function<void()> done;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    done.swap(pendingActivation_);
    // Merges over the active values instead of replacing them: active {a:1, b:2} with fetched
    // {b:3} becomes {a:1, b:3}. With nothing pending, no value moves.
    if (done)
      for (const auto& [k, v] : fetched_) active_[k] = v;
  }
  if (!done) return false;
  done();
  return true;
}

int FakeAnalyticsService::dependencyChecks() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return checks_;
}
int FakeAnalyticsService::fetches() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return fetches_;
}
double FakeAnalyticsService::lastCacheExpiration() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return lastCache_;
}
bool FakeAnalyticsService::hasPendingDependencyCheck() const {
  std::lock_guard<std::mutex> lock(mutex_);
  // An empty callback reads as nothing pending, even though the call was counted.
  return static_cast<bool>(pendingCheck_);
}
bool FakeAnalyticsService::hasPendingFetch() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return static_cast<bool>(pendingFetch_);
}
bool FakeAnalyticsService::collectionEnabled() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return collection_;
}
std::vector<AnalyticsAppHandle> FakeAnalyticsService::releasedApps() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return released_;
}
std::vector<FakeAnalyticsService::LoggedEvent> FakeAnalyticsService::events() const {
  std::lock_guard<std::mutex> lock(mutex_);
  // Returns a copy made under the lock, so a test can walk it while further events are logged.
  return events_;
}
std::vector<std::pair<std::string, std::string>> FakeAnalyticsService::userProperties() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return properties_;
}

void FakeAnalyticsService::CheckDependencies(std::function<void(DependencyStatus)> done) {
  std::lock_guard<std::mutex> lock(mutex_);
  // Raised before the count and the slot change, so a check that cannot start leaves no trace in
  // either.
  if (failToStartCheck) throw std::runtime_error("the dependency check cannot start");
  ++checks_;
  pendingCheck_ = std::move(done);
}

void FakeAnalyticsService::SetCollectionEnabled(bool enabled) {
  std::lock_guard<std::mutex> lock(mutex_);
  collection_ = enabled;
}

void FakeAnalyticsService::ReleaseApp(AnalyticsAppHandle app) {
  std::lock_guard<std::mutex> lock(mutex_);
  released_.push_back(app);
}

void FakeAnalyticsService::Fetch(double cacheExpirationSeconds, std::function<void(FetchStatus)> done) {
  std::lock_guard<std::mutex> lock(mutex_);
  ++fetches_;
  lastCache_ = cacheExpirationSeconds;
  pendingFetch_ = std::move(done);
}

void FakeAnalyticsService::Activate(std::function<void()> done) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    pendingActivation_ = std::move(done);
    // The callback is already stored here, so a held activation can be finished later with
    // CompleteActivation.
    if (holdActivation) return;
  }
  // Outside the block above because CompleteActivation locks the same mutex.
  CompleteActivation();
}

std::string FakeAnalyticsService::GetValue(const std::string& key) {
  std::lock_guard<std::mutex> lock(mutex_);
  // Tested before the lookup, so a key marked as failing raises an error even when it has an
  // active value.
  if (failing_.count(key)) throw std::runtime_error("the value of " + key + " cannot be read");
  auto it = active_.find(key);
  return it == active_.end() ? std::string() : it->second;
}

void FakeAnalyticsService::LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) {
  std::lock_guard<std::mutex> lock(mutex_);
  events_.push_back({name, parameters});
}

void FakeAnalyticsService::LogEvent(const std::string& name) {
  std::lock_guard<std::mutex> lock(mutex_);
  // nullopt keeps this call distinct from one made with an empty parameter list.
  events_.push_back({name, std::nullopt});
}

void FakeAnalyticsService::SetUserProperty(const std::string& name, const std::string& value) {
  std::lock_guard<std::mutex> lock(mutex_);
  properties_.emplace_back(name, value);
}

}  // namespace services
