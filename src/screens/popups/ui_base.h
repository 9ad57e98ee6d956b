#pragma once

#include "platform/engine/component.h"
#include "platform/engine/entity.h"
#include "platform/json/record.h"
#include "platform/ui/button.h"

// The buttons every popup may carry. Both are optional.
class UIBase : public engine::Component {
 public:
  engine::Ref<engine::Button> btnClose;    // the popup's close button
  engine::Ref<engine::Button> btnOutSide;  // the full-screen backdrop; its image dims the screen

  JSON_FIELDS_BEGIN(UIBase)
  JSON_FIELD(btnClose)
  JSON_FIELD(btnOutSide)
  JSON_FIELDS_END
};
