/*
 * Brings up the map scene and switches it between hotels. Start settles the current hotel first
 * because the loading that follows depends on it, then makes the screen and top bar and leaves the
 * popups to a coroutine. OnChooseHotel repeats the loading for another hotel and a second later
 * tries a shorter chain.
 */
#include "map/map_controller.h"

#include "foundation/events/event_manager.h"
#include "foundation/game/game_manager.h"
#include "foundation/hotels/hotel_data_manager.h"
#include "level/game_play_data_manager.h"
#include "level/game_play_manager.h"
#include "map/ui_map.h"
#include "map/world/world_map_controller.h"
#include "platform/core/log.h"
#include "platform/templates/component_registry.h"
#include "platform/templates/templates.h"
#include "platform/tween/tweens.h"
#include "platform/ui/rect_transform.h"
#include "screens/popups/popup_manager.h"
#include "screens/resources/resource_manager.h"
#include "screens/top_bar/top_bar_manager.h"

ENGINE_REGISTER_COMPONENT(MapController);

void MapController::Awake() {
  SingletonOnce<MapController>::Awake();
  // Done in Awake, so it precedes the search for the newest playable hotel in Start.
  HotelDataManager::SetUnlockHotel1();
}

void MapController::Start() {
  InitCurrentHotel();
  LoadUIMap();
  TopBarManager::Instance()->Init();
  TopBarManager::Instance()->ShowTopBar();
  StartCoroutine(Init());
}

void MapController::InitCurrentHotel() {
  using GamePlay::GamePlayManager;
  GameManager* game = GameManager::Instance();
  if (game->needOpenNewestMap) {
    const MapData newest = HotelDataManager::GetNewestMapDataCanPlay();
    GamePlayManager::currentHotel = newest.hotel_id;
    GamePlayManager::currentRegion = newest.region_id;
    // Cleared after use, so a later return to the map keeps the hotel the player was in.
    game->ResetOpenNewestMap();
  }
  if (WorldMapController* world = worldMapController.get()) world->InitMap(GamePlayManager::currentHotel.get());
  GamePlay::ResourceManager::Instance()->LoadHotelResource();
  GamePlay::GamePlayDataManager::Instance()->ParseLevelData();
}

void MapController::LoadUIMap() {
  engine::Object* screen = engine::Templates::Instantiate(kUIMapPath, uiMapCanvas.get());
  UIMap* map = screen ? screen->GetComponent<UIMap>() : nullptr;
  if (!map) {
    // The unusable screen is removed and uiMap stays empty, which the chain steps that use it
    // check for.
    if (screen) engine::Destroy(screen);
    engine::Log::Error("uiMapPrefab is NULL");
    return;
  }
  engine::Transform* t = screen->transform();
  t->set_localPosition({0, 0, 0});
  t->set_localScale({1, 1, 1});
  t->set_localAngle(0);
  uiMap = map;
  screen->SetActive(true);
  if (auto* rect = dynamic_cast<engine::RectTransform*>(t)) {
    // Corner anchors with a zero size delta stretch the screen over its whole parent.
    rect->set_anchorMin({0, 0});
    rect->set_anchorMax({1, 1});
    rect->set_pivot({0.5f, 0.5f});
    rect->set_anchoredPosition({0, 0});
    rect->set_sizeDelta({0, 0});
  }
}

engine::Routine MapController::Init() {
  co_await engine::WaitForSeconds{0.2};
  CanAutoPopupList();
}

void MapController::OnChooseHotel(int hotelId, int regionId) {
  using GamePlay::GamePlayManager;
  if (hotelId == GamePlayManager::currentHotel.get()) return;
  // Stored before the event fires, so listeners and the loading below already find the new hotel.
  GamePlayManager::currentHotel = hotelId;
  GamePlayManager::currentRegion = regionId;
  EventManager::Fire(::OnMapChangeEvent{hotelId, regionId});
  if (GamePlayManager* level = GamePlayManager::Instance()) level->CleanEveryThing();
  GamePlay::ResourceManager::Instance()->LoadHotelResource();
  if (WorldMapController* world = worldMapController.get()) world->InitMap(hotelId);
  GamePlay::GamePlayDataManager::Instance()->ParseLevelData();
  engine::Tweens::DelayedCall(
      this, 1.0,
      [self = engine::Ref<MapController>(this)] {
        if (MapController* map = self.get()) map->OnMapChangeEvent();
      },
      true);
}

void MapController::OnMapChangeEvent() {
  // A popup open at this moment cancels the short chain; it is not postponed.
  if (!PopupManager::Instance()->IsNoActivePopup()) return;
  // Runs from the outermost call inwards: new-hotel reward, starter pack, tutorial. Claiming the
  // reward box starts the full chain in place of the rest.
  CanAutoPopupRewardNewHotel(CanAutoPopupStarterPack(CanAutoPopTutorial(nullptr)))();
}
