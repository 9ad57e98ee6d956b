#pragma once

#include <memory>

#include "platform/engine/component.h"
#include "platform/engine/entity.h"
#include "platform/engine/object.h"
#include "platform/json/record.h"
#include "platform/templates/templates.h"

// Shows the map background of the current hotel under `mapRoot` and fits
// the map camera to it.
class WorldMapController : public engine::Component {
 public:
  engine::Ref<engine::Object> mapRoot;
  engine::Ref<engine::Object> currentMap;  // nothing until the first background loaded

  JSON_FIELDS_BEGIN(WorldMapController)
  JSON_FIELD(mapRoot)
  JSON_FIELDS_END

  int currentMapId = 0;  // the hotel whose background is shown, 0 before any

  // Loads hotel `mapId`'s background; a missing one is logged and the
  // previous background and camera bounds stay.
  void InitMap(int mapId);

 private:
  void OnLoaded(int mapId, const std::shared_ptr<const engine::TemplateAsset>& background);
};
