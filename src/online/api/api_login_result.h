#pragma once

#include <optional>
#include <string>

#include "online/api/api_result_base.h"
#include "platform/core/date_time.h"

// The reply of the two login requests (device and social account).
class APILoginResult : public APIResultBase {
 public:
  APILoginResult();

  int userId = 0;
  std::string fullName;
  std::string allDatas;  // the server's copy of the progress, a JSON text
  int needPull = 0;
  int needForcePush = 0;
  int showChoicePopup = 0;
  std::string syncLastTime;
  int needCreateNewDeviceId = 0;
  int firstLoginCloud = 0;
  int reloginAsNew = 0;
  int avatar_id = 0;
  std::string avatar_url;
  std::string ref_code;
  std::optional<std::string> start_version;
  engine::DateTime serverTime;  // the device's local time when the reply was made, unless the server sent one

  APIResultBase* Parse(std::string_view json) override;
};
