/*
 * Forwards a press through `actionPointerDown` as the pointer goes down, without waiting for its
 * release.
 */
#include "level/items/touch_area.h"

#include "level/game_play_manager.h"
#include "platform/templates/component_registry.h"

ENGINE_REGISTER_COMPONENT_AS("TouchArea", GamePlay::TouchArea);

namespace GamePlay {

void TouchArea::OnPointerDown(engine::PointerEventData&) {
  if (GamePlayManager::HasGameResult()) return;
  actionPointerDown.Invoke();
}

}  // namespace GamePlay
