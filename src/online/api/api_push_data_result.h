#pragma once

#include <string>

#include "online/api/api_result_base.h"

// The reply of a push ("user_sync_data").
class APIPushDataResult : public APIResultBase {
 public:
  int showChoicePopup = 0;
  int needReLogin = 0;
  std::string allDatas;
  std::string lastTimeSync;

  APIResultBase* Parse(std::string_view json) override;
};
