/*
 * Switches the three parts of the canvas on or off together, skipping a part that is not set.
 */
#include "level/ui/ui_canvas_gameplay.h"

#include "platform/templates/component_registry.h"

ENGINE_REGISTER_COMPONENT_AS("UiCanvasGameplay", GamePlay::UiCanvasGameplay);

namespace GamePlay {

void UiCanvasGameplay::SetShown(bool shown) {
  for (const engine::Ref<engine::Object>* part : {&topBar, &handUi, &boostGamePlay})
    if (engine::Object* o = part->get()) o->SetActive(shown);
}

}  // namespace GamePlay
