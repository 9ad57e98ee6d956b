#include "level/game_play_data_manager.h"

#include "level/game_play_manager.h"

namespace GamePlay {

void GamePlayDataManager::ParseLevelData() {
  parsedHotel = GamePlayManager::currentHotel.get();
  ++parseCalls;
}

}  // namespace GamePlay
