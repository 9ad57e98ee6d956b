/*
 * Brings up the analytics and remote-config service and applies the fetched settings to ads and
 * the API server. An attempt runs through callbacks on worker threads, from dependency check to
 * fetch to activation, and these report back through atomic flags in shared objects. The fetch
 * handlers then drop the trigger and let start-up continue. Events and properties that arrive
 * before the service is ready start an attempt if none is running. Several paths lead to the
 * download check, and a flag lets only the first one through.
 */
#include "online/analytics/firebase_controller.h"

#include <exception>
#include <functional>
#include <vector>

#include "foundation/data/preferences_manager.h"
#include "foundation/json/json_utils.h"
#include "foundation/tables/table_manager.h"
#include "foundation/utils/behaviour_extensions.h"
#include "foundation/utils/debug_utils.h"
#include "level/game_support.h"
#include "online/api/api_constants.h"
#include "online/device/internet_manager.h"
#include "platform/core/log.h"
#include "platform/engine/object.h"
#include "platform/services/services.h"
#include "platform/templates/component_registry.h"
#include "screens/downloads/download_data.h"
#include "store/ads/all_ads_manager.h"

ENGINE_REGISTER_COMPONENT(FirebaseController);

namespace {

// Flags are stored with release and read with acquire, so a thread that sees one set also sees
// what was written before it, such as appInstance before firebaseInitialized.
constexpr auto kRelease = std::memory_order_release;
constexpr auto kAcquire = std::memory_order_acquire;

// What one set-up attempt's completions may touch: shared state and the
// service, which they reach only while it still exists.
struct Attempt {
  // Shared ownership lets a late callback still write its flags after the controller and its
  // triggers are destroyed.
  std::shared_ptr<FirebaseServiceState> state;
  std::shared_ptr<FetchResultFlags> fetch;
  std::shared_ptr<InitFinishFlag> init;
  std::weak_ptr<services::IAnalyticsService> service;
};

// Worker thread: the fetch finished.
void FetchComplete(const Attempt& attempt, services::FetchStatus status) {
  switch (status) {
    case services::FetchStatus::Success:
      if (auto service = attempt.service.lock()) {
        auto fetch = attempt.fetch;
        // The success flag is published only once the values are active.
        service->Activate([fetch] { fetch->isFetchedData.store(true, kRelease); });
      }
      break;
    case services::FetchStatus::Failure:
    case services::FetchStatus::Pending:
      // A completed fetch that reports Pending brought no values, so it is handled like a failure.
      attempt.fetch->isFetchedDataError.store(true, kRelease);
      break;
    default:
      // Any other status ends the wait as a completed fetch, but without activating values.
      attempt.fetch->isFetchedData.store(true, kRelease);
      break;
  }
}

// Worker thread: always from the server, never from a cache.
void FetchDataAsync(const Attempt& attempt) {
  auto service = attempt.service.lock();
  if (!service) return;
  // The callback takes its own copy of the attempt, because the reference parameter may not
  // outlive this call.
  service->Fetch(0, [attempt](services::FetchStatus status) { FetchComplete(attempt, status); });
}

// Worker thread: the dependency check finished.
void SetUpComplete(const Attempt& attempt, services::DependencyStatus status) {
  FirebaseServiceState& state = *attempt.state;
  // Stored before the other flags, so whoever sees firebaseInitialized set also reads the final
  // status.
  state.dependencyStatus.store(status, kRelease);
  if (status == services::DependencyStatus::Available) {
    if (auto service = attempt.service.lock()) {
      engine::Log::Info("Enabling data collection.");
      service->SetCollectionEnabled(true);
      state.appInstance.store(service->DefaultApp(), kRelease);
    }
    // Ready before "no attempt running", so that the main thread never sees
    // neither and starts a second attempt.
    state.firebaseInitialized.store(true, kRelease);
    attempt.init->isMyFirebaseInitFinish.store(true, kRelease);
    state.firebaseIniting.store(false, kRelease);
    // Started last, so even a fetch that completes at once finds the set-up marked as finished.
    FetchDataAsync(attempt);
  } else {
    // An unavailable service counts as a completed fetch: start-up goes on.
    attempt.fetch->isFetchedData.store(true, kRelease);
    // firebaseInitialized stays false here, so clearing this flag allows a later call to try
    // again.
    state.firebaseIniting.store(false, kRelease);
  }
}

// One step of the success follow-up: an error stops only that step.
void Step(const char* name, const std::function<void()>& step) {
  try {
    step();
  } catch (const std::exception& ex) {
    engine::Log::Error(std::string("OnFetchDataComplete ") + name + " : " + ex.what());
  }
}

}  // namespace

services::DependencyStatus FirebaseController::dependencyStatus() const {
  return state_->dependencyStatus.load(kAcquire);
}
bool FirebaseController::firebaseInitialized() const { return state_->firebaseInitialized.load(kAcquire); }
bool FirebaseController::firebaseIniting() const { return state_->firebaseIniting.load(kAcquire); }
services::AnalyticsAppHandle FirebaseController::appInstance() const { return state_->appInstance.load(kAcquire); }
// Ready means that the dependency check succeeded; the remote-config fetch may still be running.
bool FirebaseController::ready() const { return firebaseInitialized(); }

void FirebaseController::Start() {
  // A first-time play takes the offline path even with a connection. No attempt starts here, but
  // the first tracked event can start one later.
  if (!InternetManager::Instance()->HasInternet() || GamePlay::GameSupport::IsFirstTimePlay()) {
    engine::Log::Info("No internet on start init firebase");
    StartCoroutine(InitDownloadData(0.1));
    return;
  }
  engine::Log::Info("Has internet on start init firebase");
  // The download check normally follows the end of the fetch. The delayed call below covers a
  // fetch that takes longer than 5 seconds, and isCallDownloadData turns the later of the two into
  // a no-op.
  InitializeFirebase();
  // Real time: the fall-back must not depend on the game's time scale.
  BehaviourExtensions::InvokeSafe(
      this, [this] { StartCoroutine(InitDownloadData(0.1)); }, 5.0);
}

void FirebaseController::InitializeFirebase() {
  // Allows one attempt at a time and none after a success. After a failed check both flags are
  // false, so the next call starts over.
  if (firebaseInitialized() || firebaseIniting()) return;
  if (!triggerFetchedData) triggerFetchedData = gameObject()->AddComponent<FirebaseRemoteConfigTrigger>();
  // Cleared before the check starts, because clearing it later could wipe out a result that a
  // worker has already reported.
  triggerFetchedData->flags()->isFetchedData.store(false, kRelease);
  if (!triggerInitFirebase) triggerInitFirebase = gameObject()->AddComponent<FirebaseInitTrigger>();
  triggerInitFirebase->flag()->isMyFirebaseInitFinish.store(false, kRelease);

  auto service = services::Analytics();
  Attempt attempt{state_, triggerFetchedData->flags(), triggerInitFirebase->flag(), service};
  // Set before the check, since a callback that runs at once clears it. Set afterwards, it would
  // stay true and block later attempts.
  state_->firebaseIniting.store(true, kRelease);
  try {
    service->CheckDependencies([attempt](services::DependencyStatus status) { SetUpComplete(attempt, status); });
  } catch (...) {
    // Start-up goes on as after a completed fetch.
    state_->firebaseIniting.store(false, kRelease);
    attempt.fetch->isFetchedData.store(true, kRelease);
  }
}

void FirebaseController::TrackEvent(const std::string& eventName, AnalyticsParams& parameters) {
  // This changes the caller's map and replaces an existing "is_test" entry, even when the event is
  // then dropped.
  parameters.insert_or_assign("is_test", AnalyticsValue("0"));
  try {
    if (!ready()) {
      InitializeFirebase();
      // The event is dropped, not queued, when the attempt has not finished by now.
      if (!ready()) return;
    }
    std::vector<services::AnalyticsParameter> list;
    list.reserve(parameters.size());
    for (const auto& [name, value] : parameters) list.push_back({name, value.ToParameter()});
    services::Analytics()->LogEvent(eventName, list);
  } catch (...) {
    // The game never sees an analytics failure.
  }
}

void FirebaseController::TrackEvent(const std::string& eventName) {
  try {
    if (!ready()) {
      InitializeFirebase();
      if (!ready()) return;
    }
    services::Analytics()->LogEvent(eventName);
  } catch (...) {
  }
}

void FirebaseController::SetUserProperty(const std::string& name, const std::string& value) {
  try {
    if (!ready()) {
      InitializeFirebase();
      // A property set too early is lost as well, so the caller has to set it again once the
      // service is ready.
      if (!ready()) return;
    }
    services::Analytics()->SetUserProperty(name, value);
  } catch (...) {
  }
}

std::string FirebaseController::GetRemoteConfigValue(const std::string& key) {
  try {
    // There is no ready test or attempt here. A failure gives an empty string, which the caller
    // cannot tell from an empty value.
    return services::Analytics()->GetValue(key);
  } catch (...) {
    return "";
  }
}

engine::Routine FirebaseController::InitDownloadData(double timeDelay) {
  co_await engine::WaitForSeconds{timeDelay};
  // Tested after the wait, because several of these coroutines can be sleeping at once. Nothing
  // suspends between the test and the assignment, so only the first to wake goes on.
  if (isCallDownloadData) co_return;
  isCallDownloadData = true;
  DownloadData::Instance()->OnCheckDownloadResource();
}

void FirebaseController::DestroyFetchTrigger() {
  // The handle is dropped at once: an attempt started before the end of the
  // frame adds a fresh trigger rather than the one going away.
  if (auto* trigger = triggerFetchedData.get()) engine::Destroy(trigger);
  triggerFetchedData.reset();
}

void FirebaseController::OnFetchDataComplete() {
  DestroyFetchTrigger();
  // The coroutine waits 0.1 seconds while the steps below run within this call, so they have been
  // tried before this coroutine reaches the download check.
  StartCoroutine(InitDownloadData(0.1));
  Step("TryParseAdsConfig", [] { TableManager::Instance()->tableAds.TryParseAdsConfig(); });
  Step("DoStart", [] { ExternalModules::AllAdsManager::Instance()->DoStart(); });
  // Runs before InitAPIServerCfg so that newly parsed settings are already in place at that point.
  Step("ParseAPIServerCfg", [this] { ParseAPIServerCfg(); });
  Step("InitAPIServerCfg", [] { APIConstants::InitAPIServerCfg(); });
}

void FirebaseController::OnFetchDataCompleteWithErrorStatus() {
  DestroyFetchTrigger();
  // After a failed fetch only the download check goes on; the ads and API steps are not run from
  // here.
  StartCoroutine(InitDownloadData(0.1));
}

void FirebaseController::ParseAPIServerCfg() {
  try {
    std::string text = services::Analytics()->GetValue("api_config_LIVE");
    // An empty value is not an error: the current settings stay and the kept copy is not read.
    if (text.empty()) return;
    std::optional<APIServerCfg> parsed = JsonUtils::DeserializeObject<APIServerCfg>(text);
    // "null" gives no settings: it must not replace the kept copy.
    if (!parsed) throw json::JsonError("the value holds no settings");
    apiServerConfig_ = std::move(parsed);
    // Saved only after parsing succeeded, so text that failed to parse does not overwrite the kept
    // copy.
    PreferencesManager::SetString("remote_api_config", text);
  } catch (const std::exception& ex) {
    DebugUtils::LogError(std::string("ParseAPIServerCfg : ") + ex.what());
    try {
      std::string kept = PreferencesManager::GetString("remote_api_config", "");
      if (kept.empty()) return;
      // A kept copy that gives no settings leaves the ones in memory untouched, and so does one
      // that throws.
      if (auto parsed = JsonUtils::DeserializeObject<APIServerCfg>(kept)) apiServerConfig_ = std::move(parsed);
    } catch (const std::exception& ex2) {
      DebugUtils::LogError(std::string("ParseAPIServerCfg 222 : ") + ex2.what());
    }
  }
}

void FirebaseController::OnApplicationQuit() {
  // The exchange takes the handle and leaves 0 in one step, so a second call finds nothing and the
  // handle is not released twice.
  services::AnalyticsAppHandle app = state_->appInstance.exchange(0, std::memory_order_acq_rel);
  if (!app) return;
  try {
    services::Analytics()->ReleaseApp(app);
  } catch (...) {
  }
}
