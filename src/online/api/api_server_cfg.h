/*
 * Carries the remote settings to APIConstants::InitAPIServerCfg, which skips unset optionals but
 * applies the two integers whenever they are above 0, their defaults included.
 */
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/json/record.h"

// The server settings of the remote configuration ("api_config_LIVE").
struct APIServerCfg {
  std::optional<std::string> api_url;
  std::optional<std::string> api_get_country;
  std::optional<std::string> api_socket_url;
  // Equals the built-in interval, so an unset value changes nothing.
  int api_schedule_time = 3;
  int api_timeout_request = 5;
  std::optional<std::vector<float>> api_retry_time;

  JSON_FIELDS_BEGIN(APIServerCfg)
  JSON_FIELD(api_url)
  JSON_FIELD(api_get_country)
  JSON_FIELD(api_socket_url)
  JSON_FIELD(api_schedule_time)
  JSON_FIELD(api_timeout_request)
  JSON_FIELD(api_retry_time)
  JSON_FIELDS_END
};
