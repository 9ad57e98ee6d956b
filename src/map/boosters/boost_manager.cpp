/*
 * Checks a booster's unlock rule against the hotel data and toggles its chosen flag through the
 * level's API.
 */
#include "map/boosters/boost_manager.h"

#include "foundation/data/data_manager.h"
#include "foundation/tables/table_manager.h"
#include "level/api_manager_level_entry.h"
#include "level/game_play_manager.h"

bool BoostManager::IsUnLock(BoostType type) {
  const std::shared_ptr<TableBooster> table = TableManager::Instance()->tableBooster;
  const BoostData* row = table ? table->GetBoostData(static_cast<int>(type)) : nullptr;
  if (!row) return false;
  auto hotel = DataManager::Get()->GetDataHotel(row->hotelId);
  // With unlockAtLvl 5 the hotel passes from Level() 4 on, since level 5 is then the next to play.
  return hotel->UnLock() == 1 && hotel->Level() >= row->unlockAtLvl - 1;
}

void BoostManager::OnUseOrUnUse(BoostType type) {
  // A copy: the flip reaches the level only when UsingBoost receives the whole set.
  GamePlay::UsingBoostData data = GamePlay::GamePlayManager::boostData.get();
  switch (type) {
    case BoostType::SuperStaff:
      data.superStaff = !data.superStaff;
      break;
    case BoostType::SuperMachines:
      data.superMachines = !data.superMachines;
      break;
    default:
      data.doubleIncome = !data.doubleIncome;
      break;
  }
  GamePlay::APIManager::UsingBoost(data);
}
