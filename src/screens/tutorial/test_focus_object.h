#pragma once

#include "platform/core/math.h"
#include "platform/engine/component.h"
#include "platform/json/record.h"
#include "screens/tutorial/ui_focus_types.h"

// A test aid for interface authors: shows one focus hole on its own object
// when it starts, with its frame and hand, and no actions.
class TestFocusObject : public engine::Component {
 public:
  UIFocusType focusType = UIFocusType::Circle1;
  engine::Vector2 size;
  UIFocusHandAnim handAnim = UIFocusHandAnim::NONE;

  JSON_FIELDS_BEGIN(TestFocusObject)
  JSON_FIELD(focusType)
  JSON_FIELD(size)
  JSON_FIELD(handAnim)
  JSON_FIELDS_END

 protected:
  void Start() override;
};
