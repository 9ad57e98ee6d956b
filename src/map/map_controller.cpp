#include "map/map_controller.h"

#include "foundation/utils/game_utils_hotels.h"
#include "level/game_play_manager.h"
#include "platform/templates/component_registry.h"
#include "screens/top_bar/top_bar_manager.h"

ENGINE_REGISTER_COMPONENT(MapController);

void MapController::Start() {
  if (engine::Text* label = txtHotelName.get())
    label->text = GameUtils::GetHotelName(*GamePlay::GamePlayManager::currentHotel);
  TopBarManager::Instance()->Init();
  TopBarManager::Instance()->ShowTopBar();
}
