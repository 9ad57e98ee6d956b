#include "level/game_support.h"

#include "foundation/data/data_manager.h"

namespace GamePlay {

bool GameSupport::IsFirstTimePlay() { return DataManager::Get()->GetDataHotel(1)->Level() == 0; }

}  // namespace GamePlay
