#pragma once

#include "online/api/api_result_base.h"

// The reply of "utc": `t` 1 marks a developer device.
class APITesterDeviceResult : public APIResultBase {
 public:
  int t = 0;

  APIResultBase* Parse(std::string_view json) override;
};
