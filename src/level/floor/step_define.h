#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/json/record.h"

namespace GamePlay {

// One step position of the floor's order templates: the step codes that may
// stand there (a template gives a count per code).
struct StepDefine {
  std::optional<std::string> orderCode;  // a label
  std::vector<std::string> subOrder;
  bool canSleep = false;  // a code drawn here from several counts means the guest does more than sleep

  JSON_FIELDS_BEGIN(StepDefine)
  JSON_FIELD(orderCode)
  JSON_FIELD(subOrder)
  JSON_FIELD(canSleep)
  JSON_FIELDS_END
};

}  // namespace GamePlay
