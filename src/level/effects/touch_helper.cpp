/*
 * Finds hint places by scanning listTouch, passing over references that resolve to nothing, and
 * leaves the ripple itself to TouchItem::Show.
 */
#include "level/effects/touch_helper.h"

#include "platform/templates/component_registry.h"

ENGINE_REGISTER_COMPONENT_AS("TouchHelper", GamePlay::TouchHelper);

namespace GamePlay {

void TouchHelper::ShowTouchId(int id) {
  for (const engine::Ref<TouchItem>& ref : listTouch) {
    if (TouchItem* place = ref.get(); place && place->touchId == id) {
      place->Show();
      return;
    }
  }
}

void TouchHelper::ShowTouchListId(const std::vector<int>& ids) {
  // An id given twice asks its places for two ripples.
  for (int id : ids)
    for (const engine::Ref<TouchItem>& ref : listTouch)
      if (TouchItem* place = ref.get(); place && place->touchId == id) place->Show();
}

}  // namespace GamePlay
