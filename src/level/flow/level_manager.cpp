/*
 * Passes the outcome of a level on to the hotel's saved data, the lives and the loss and rating
 * counters, and derives the next level to play from the stored one.
 */
#include "level/flow/level_manager.h"

#include "foundation/data/data_manager.h"
#include "foundation/hotels/hotel_data_manager.h"
#include "foundation/lives/heart_manager.h"
#include "map/upgrade/upgrade_manager.h"
#include "screens/rating/ui_support.h"

namespace GamePlay {

void LevelManager::OnGameWin(int region, int hotel, int level) {
  DataManager::Get()->GetDataHotel(hotel)->SetLevel(level);
  UISupport::CountPlayRate();
  UpgradeManager::ResetCountLose();
}

void LevelManager::OnGameLose(int region, int hotel, int level) {
  HeartManager::Minus();
  UpgradeManager::CountLoseTime();
}

int LevelManager::GetNextLevelPlay(int hotelId) {
  const int stored = DataManager::Get()->GetDataHotel(hotelId)->Level();
  // Stored 7 gives 8; stored 0 or an unknown hotel gives 1.
  return HotelDataManager::GetMapDataById(hotelId) && stored != 0 ? stored + 1 : 1;
}

}  // namespace GamePlay
