/*
 * Holds the built-in server addresses and lets InitAPIServerCfg overlay the run's values with the
 * settings from FirebaseController. Each setting is tested on its own, so one that is absent does
 * not hold back the others. IESendPostAPI reads the address and time-out when a request starts, so
 * an override affects only later requests.
 */
#include "online/api/api_constants.h"

#include "build/build_settings.h"
#include "foundation/utils/log_manager.h"
#include "online/analytics/firebase_controller.h"
#include "platform/net/url_policy.h"

engine::RunStatic<std::string> APIConstants::API_URL{[] { return std::string(build_settings::kApiUrl); }};
engine::RunStatic<std::string> APIConstants::API_SOCKET_URL{[] { return std::string(build_settings::kApiSocketUrl); }};

void APIConstants::InitAPIServerCfg() {
  const auto& held = FirebaseController::Instance()->apiServerConfig();
  if (!held) return;
  const APIServerCfg& cfg = *held;
  if (cfg.api_url && !cfg.api_url->empty()) {
    // The login token travels to this address: never in the clear off this machine.
    if (net::IsAllowedUrl(*cfg.api_url))
      *API_URL = *cfg.api_url;
    else
      LogManager::LogError("InitAPIServerCfg: the remote server address is not https; the built-in one stays");
  }
  if (cfg.api_socket_url && !cfg.api_socket_url->empty()) *API_SOCKET_URL = *cfg.api_socket_url;
  // APIServerCfg starts this field at 5, so a configuration that never set it raises the built-in
  // 3 seconds to 5.
  if (cfg.api_timeout_request > 0) *DEFAULT_TIME_OUT = cfg.api_timeout_request;
  if (cfg.api_schedule_time > 0) *DEFAULT_TIME_SCHEDULE = cfg.api_schedule_time;
  if (cfg.api_retry_time && !cfg.api_retry_time->empty()) *DEFAULT_TIME_RETRY = *cfg.api_retry_time;
}
