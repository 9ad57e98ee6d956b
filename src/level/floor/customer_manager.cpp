#include "level/floor/customer_manager.h"

#include "level/game_play_manager.h"
#include "platform/templates/component_registry.h"

ENGINE_REGISTER_COMPONENT_AS("CustomerManager", GamePlay::CustomerManager);

namespace GamePlay {

bool CustomerManager::DoneCreatCus() const {
  const GamePlayManager* level = GamePlayManager::Instance();
  const int wanted = level ? level->currentLevelData.num_cus : 0;
  return static_cast<int>(listCustomer.size()) >= wanted;
}

}  // namespace GamePlay
