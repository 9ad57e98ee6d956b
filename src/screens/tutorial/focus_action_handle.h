#pragma once

#include "platform/engine/component.h"
#include "platform/json/record.h"
#include "platform/ui/pointer_events.h"

// On each frame of the focus overlay: tells a single tap from a double tap
// and runs the overlay's action stored under `focusIndex`. Each press
// schedules a single tap after `timeBetweenTaps` of real time; a second
// press within that time on the game clock cancels both and is a double tap.
class FocusActionHandle : public engine::Component, public engine::IPointerDownHandler {
 public:
  int focusIndex = 0;      // the UIFocusType value of the frame
  float firstTapTime = 0;  // game-clock seconds of the first press
  float timeBetweenTaps = 0.25f;
  bool doubleTapInitialized = false;

  JSON_FIELDS_BEGIN(FocusActionHandle)
  JSON_FIELD(focusIndex)
  JSON_FIELD(timeBetweenTaps)
  JSON_FIELDS_END

  void OnPointerDown(engine::PointerEventData& data) override;
  void SingleTap();
  void DoubleTap();
};
