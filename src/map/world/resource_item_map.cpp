/*
 * Ties a map object to one upgrade item: enabling it decides the visibility from the hotel's level
 * and starts a coroutine that sets the sprite once loading is complete. Later upgrade events for
 * the same configName refresh the sprite but not the visibility. Hiding sets the scale to zero
 * instead of deactivating the object, so the event subscription stays in place.
 */
#include "map/world/resource_item_map.h"

#include "foundation/data/data_manager.h"
#include "foundation/events/event_manager.h"
#include "level/game_play_manager.h"
#include "level/rules/api_manager_prices.h"
#include "map/upgrade/upgrade_manager.h"
#include "platform/engine/object.h"
#include "platform/templates/component_registry.h"
#include "screens/resources/resource_manager.h"

ENGINE_REGISTER_COMPONENT_AS("ResourceItemMap", GamePlay::ResourceItemMap);

namespace GamePlay {

void ResourceItemMap::OnEnable() {
  EventManager::Subscribe(this, &ResourceItemMap::ChangeUpgradeEvent);
  startScale = transform()->localScale();
  CheckShowItem();
  StartCoroutine(LoadWhenAtlasesReady());
}

void ResourceItemMap::OnDisable() { EventManager::Unsubscribe(this, &ResourceItemMap::ChangeUpgradeEvent); }

void ResourceItemMap::CheckShowItem() {
  const int level = DataManager::Get()->GetDataHotel(GamePlayManager::currentHotel.get())->Level();
  const int unlockAt = UpgradeManager::GetLevelUnlock(upgradeByConfigName, -1);
  // With unlockAt 5, stored level 3 is locked (4 < 5) and stored level 4 is open, the same
  // boundary as UpgradeRules::IsUnlocked.
  const bool locked = unlockAt != -1 && level + 1 < unlockAt;
  const bool shown = invert ? locked : !locked;
  transform()->set_localScale(shown ? startScale : engine::Vector3{0, 0, 0});
}

engine::Routine ResourceItemMap::LoadWhenAtlasesReady() {
  // LoadDataItem takes its sprite from ResourceManager, so the first load has to wait until the
  // gameplay resources are there.
  co_await engine::WaitUntil{[] { return ResourceManager::IsLoadGameplayComplete(); }};
  LoadDataItem();
}

void ResourceItemMap::LoadDataItem() {
  engine::Image* image = imgItem.get();
  if (!image) return;
  const std::string name = APIManager::GetNameResourceByUpgrade(image->gameObject()->name(), upgradeByConfigName);
  ResourceManager* resources = ResourceManager::Instance();
  image->sprite = loadFromAtlas ? resources->GetSpriteGameplay(name) : resources->GetSpriteUpgrade(name);
}

void ResourceItemMap::ChangeUpgradeEvent(const UpgradeUpdateUiEvent& e) {
  if (e.configName == upgradeByConfigName) LoadDataItem();
}

}  // namespace GamePlay
