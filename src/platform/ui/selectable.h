#pragma once

#include "platform/engine/component.h"
#include "platform/engine/entity.h"
#include "platform/json/record.h"
#include "platform/ui/graphic.h"

namespace engine {

// Base of the widgets the player uses (buttons, input fields).
class Selectable : public Component {
 public:
  bool interactable = true;
  // The graphic that shows the widget's state (usually its own image).
  Ref<Graphic> targetGraphic;

  JSON_FIELDS_BEGIN(Selectable)
  JSON_FIELD(interactable)
  JSON_FIELD(targetGraphic)
  JSON_FIELDS_END

  // Interactable, enabled, on an active object, and no enclosing canvas group
  // forbids use.
  bool IsInteractable() const;
};

}  // namespace engine
