#pragma once

#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/json/record.h"

namespace GamePlay {

struct FlowData {
  std::string animStart;
  std::string animTo;
  bool showTimer = false;  // not read

  JSON_FIELDS_BEGIN(FlowData)
  JSON_FIELD(animStart)
  JSON_FIELD(animTo)
  JSON_FIELD(showTimer)
  JSON_FIELDS_END
};

struct StateFlowData {
  std::vector<FlowData> flowDatas;

  JSON_FIELDS_BEGIN(StateFlowData)
  JSON_FIELD(flowDatas)
  JSON_FIELDS_END
};

// Which visual state or animation follows which.
class StateFlow : public engine::Component {
 public:
  StateFlowData data;

  JSON_FIELDS_BEGIN(StateFlow)
  JSON_FIELD(data)
  JSON_FIELDS_END

  // The first entry starting at that name, or nothing.
  const FlowData* GetFlowData(const std::string& animStart) const {
    for (const FlowData& flow : data.flowDatas)
      if (flow.animStart == animStart) return &flow;
    return nullptr;
  }
};

}  // namespace GamePlay
