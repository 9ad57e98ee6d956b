/*
 * Looks up authored step and room records by linear search; the first match wins when several
 * share a key.
 */
#include "level/floor/game_play_config.h"

#include "platform/templates/component_registry.h"

ENGINE_REGISTER_COMPONENT_AS("GamePlayConfig", GamePlay::GamePlayConfig);

namespace GamePlay {

// The pointer leads into listFoodInfor and must not outlive a change to that vector.
const FoodInfor* GamePlayConfig::GetFoodInforByNameCode(const std::string& nameCode) const {
  for (const FoodInfor& food : listFoodInfor)
    if (food.nameCode && *food.nameCode == nameCode) return &food;
  return nullptr;
}

std::string GamePlayConfig::GetRoomNameCodeOrder(const std::string& roomName) const {
  for (const RoomInfor& room : listRoom)
    if (room.roomName && *room.roomName == roomName) return room.nameCodeOrder.value_or("");
  return "";
}

}  // namespace GamePlay
