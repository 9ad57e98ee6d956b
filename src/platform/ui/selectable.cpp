/*
 * Checks the widget's own flags first and asks the canvas groups only when those pass.
 */
#include "platform/ui/selectable.h"

#include "platform/engine/object.h"
#include "platform/ui/canvas.h"

namespace engine {

bool Selectable::IsInteractable() const {
  if (!interactable || !isActiveAndEnabled()) return false;
  return CanvasGroup::Combined(gameObject()).interactable;
}

}  // namespace engine
