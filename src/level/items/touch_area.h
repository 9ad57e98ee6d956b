#pragma once

#include "platform/engine/component.h"
#include "platform/json/record.h"
#include "platform/ui/pointer_events.h"
#include "platform/ui/ui_event.h"

namespace GamePlay {

// The touch receiver of a floor object: a press on its rect runs the tap
// handlers of the items bound to it, except once the level has a result.
class TouchArea : public engine::Component, public engine::IPointerDownHandler {
 public:
  engine::UIEvent<> actionPointerDown;

  JSON_FIELDS_BEGIN(TouchArea)
  JSON_FIELDS_END

  void OnPointerDown(engine::PointerEventData& data) override;
};

}  // namespace GamePlay
