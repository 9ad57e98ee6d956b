#pragma once

#include "foundation/singleton/singleton_once.h"
#include "platform/engine/entity.h"
#include "platform/json/record.h"
#include "platform/ui/text.h"

// The controller of the "Map" scene. Minimal until the map lands: the
// scene shows the top bar over an empty map named after the current hotel.
class MapController : public SingletonOnce<MapController> {
 public:
  engine::Ref<engine::Text> txtHotelName;  // stands in for the map background

  JSON_FIELDS_BEGIN(MapController)
  JSON_FIELD(txtHotelName)
  JSON_FIELDS_END

 protected:
  void Start() override;
};
