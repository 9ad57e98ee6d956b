/*
 * Listens for the server's data choice and for logout, and answers both by switching to the newest
 * playable hotel and reloading its resources and level data. ReloadHotel sets currentHotel before
 * the loads, which take no hotel argument.
 */
#include "online/login/game_event_manager.h"

#include "foundation/events/event_manager.h"
#include "foundation/hotels/hotel_data_manager.h"
#include "level/game_play_data_manager.h"
#include "level/game_play_manager.h"
#include "platform/templates/component_registry.h"
#include "screens/resources/resource_manager.h"

ENGINE_REGISTER_COMPONENT(GameEventManager);

void GameEventManager::Start() {
  EventManager::Subscribe(this, &GameEventManager::OnServerChooseDataEvent);
  EventManager::Subscribe(this, &GameEventManager::OnServerLogoutEvent);
}

// Mirrors Start: each handler subscribed there is removed here, so no event reaches a destroyed
// object.
void GameEventManager::OnDestroy() {
  EventManager::Unsubscribe(this, &GameEventManager::OnServerChooseDataEvent);
  EventManager::Unsubscribe(this, &GameEventManager::OnServerLogoutEvent);
}

void GameEventManager::OnServerChooseDataEvent(const ServerChooseDataEvent& e) {
  // When the player kept the local data, the loaded hotel still fits and nothing is reloaded.
  if (!e.chooseLocal) ReloadHotel();
}

void GameEventManager::OnServerLogoutEvent(const ServerLogoutEvent&) { ReloadHotel(); }

void GameEventManager::ReloadHotel() {
  *GamePlay::GamePlayManager::currentHotel = HotelDataManager::GetNewestMapDataCanPlay().hotel_id;
  // There may be no level manager at this point; an existing one is cleaned before new resources
  // come in.
  if (auto* level = GamePlay::GamePlayManager::Instance()) level->CleanEveryThing();
  GamePlay::ResourceManager::Instance()->LoadHotelResource();
  GamePlay::GamePlayDataManager::Instance()->ParseLevelData();
}
