#pragma once

#include <memory>
#include <optional>
#include <string>

#include "foundation/analytics/analytics_value.h"
#include "foundation/singleton/singleton_persistent.h"
#include "online/analytics/firebase_flags.h"
#include "online/analytics/firebase_remote_config_trigger.h"
#include "online/api/api_server_cfg.h"
#include "platform/engine/entity.h"
#include "platform/engine/routine.h"

// The single point through which the game reaches the analytics and
// remote-configuration service. At start it either sets the service up and
// fetches the remote configuration (online, not the first run) or leaves the
// set-up to the first analytics call. The service completes on its worker
// thread; the completions only raise flags in shared state, and the trigger
// component hands them to the main thread, where all follow-up work runs:
// the ad configuration, the ad layer, the server settings and the content
// check, which starts once per run 0.1 s after the first of fetch success,
// fetch failure, an unavailable service and the 5 s real-time fall-back.
// Calls made while the service is not ready are dropped; each starts a
// set-up attempt.
class FirebaseController : public SingletonPersistent<FirebaseController> {
 public:
  engine::Ref<FirebaseRemoteConfigTrigger> triggerFetchedData;
  engine::Ref<FirebaseInitTrigger> triggerInitFirebase;
  bool isCallDownloadData = false;  // the content check was started in this run

  services::DependencyStatus dependencyStatus() const;
  bool firebaseInitialized() const;
  bool firebaseIniting() const;
  services::AnalyticsAppHandle appInstance() const;

  // The server settings parsed from the remote configuration; none until a
  // parse succeeded.
  const std::optional<APIServerCfg>& apiServerConfig() const { return apiServerConfig_; }
  void set_apiServerConfig(std::optional<APIServerCfg> cfg) { apiServerConfig_ = std::move(cfg); }

  // Starts a set-up attempt unless the service is ready or one is running.
  void InitializeFirebase();
  // Sends an event with parameters; "is_test" = "0" is added to the caller's
  // dictionary first, even when the event is then dropped.
  void TrackEvent(const std::string& eventName, AnalyticsParams& parameters);
  void TrackEvent(const std::string& eventName);
  void SetUserProperty(const std::string& name, const std::string& value);
  // The active remote value's text; "" when there is none or it cannot be read.
  std::string GetRemoteConfigValue(const std::string& key);

  // Waits `timeDelay` seconds, then starts the content check unless it was
  // started already in this run.
  engine::Routine InitDownloadData(double timeDelay);

  // Main-thread follow-ups of a completed and a failed fetch.
  void OnFetchDataComplete();
  void OnFetchDataCompleteWithErrorStatus();
  // "api_config_LIVE" into apiServerConfig; a value that does not parse falls
  // back to the copy kept from the last good one.
  void ParseAPIServerCfg();

 protected:
  void Start() override;
  void OnApplicationQuit() override;

 private:
  bool ready() const;
  void DestroyFetchTrigger();

  std::shared_ptr<FirebaseServiceState> state_ = std::make_shared<FirebaseServiceState>();
  std::optional<APIServerCfg> apiServerConfig_;
};
