#include "screens/resources/resource_manager.h"

#include "level/game_play_manager.h"

namespace GamePlay {

void ResourceManager::LoadHotelResource() {
  loadedHotel = GamePlayManager::currentHotel.get();
  ++loadCalls;
}

}  // namespace GamePlay
