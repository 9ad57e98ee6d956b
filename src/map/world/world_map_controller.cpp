/*
 * Requests a map's background, puts it in place of the shown one when the callback delivers it,
 * and then fits the camera to it. The old background is destroyed only once the new copy exists.
 */
#include "map/world/world_map_controller.h"

#include <string>

#include "map/world/map_camera_controller.h"
#include "map/world/world_map_item.h"
#include "platform/core/log.h"
#include "platform/templates/component_registry.h"
#include "screens/bundles/content_bundle_loader.h"

ENGINE_REGISTER_COMPONENT(WorldMapController);

void WorldMapController::InitMap(int mapId) {
  // The component may be gone when the load finishes, so the callback holds a Ref and tests it
  // instead of capturing a bare pointer.
  ContentBundleLoader::Instance()->LoadMapPrefab(
      mapId, [self = engine::Ref<WorldMapController>(this), mapId](std::shared_ptr<const engine::TemplateAsset> bg) {
        if (WorldMapController* world = self.get()) world->OnLoaded(mapId, bg);
      });
}

void WorldMapController::OnLoaded(int mapId, const std::shared_ptr<const engine::TemplateAsset>& background) {
  engine::Object* copy = background ? engine::Templates::Instantiate(*background, mapRoot.get()) : nullptr;
  if (!copy) {
    engine::Log::Error("Map " + std::to_string(mapId) + "NULL");
    return;
  }
  if (engine::Object* old = currentMap.get()) engine::Destroy(old);
  engine::Transform* t = copy->transform();
  t->set_localPosition({0, 0, 0});
  t->set_localScale({1, 1, 1});
  t->set_localAngle(0);
  copy->SetActive(true);
  currentMap = copy;
  currentMapId = mapId;
  WorldMapItem* item = copy->GetComponent<WorldMapItem>();
  MapCameraController* camera = MapCameraController::Instance();
  // The new map is already recorded as current here. Without a WorldMapItem or a map camera it
  // stays shown, and only the camera fitting is left out.
  if (!item || !camera) return;
  camera->SetBound(item->topLimit(), item->bottomLimit(), item->rightLimit(), item->leftLimit());
  camera->UpdateScreenSize(item->default_scale);
}
