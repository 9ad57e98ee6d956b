#pragma once

#include "platform/engine/component.h"
#include "platform/engine/entity.h"
#include "platform/engine/object.h"
#include "platform/json/record.h"

// On the root of every map-background template: the camera's screen size
// for this map and the four markers whose world positions bound the camera.
class WorldMapItem : public engine::Component {
 public:
  float default_scale = 7;
  engine::Ref<engine::Object> objLeft;
  engine::Ref<engine::Object> objRight;
  engine::Ref<engine::Object> objTop;
  engine::Ref<engine::Object> objBottom;

  JSON_FIELDS_BEGIN(WorldMapItem)
  JSON_FIELD(default_scale)
  JSON_FIELD(objLeft)
  JSON_FIELD(objRight)
  JSON_FIELD(objTop)
  JSON_FIELD(objBottom)
  JSON_FIELDS_END

  // A missing marker bounds at -11 or 11.
  float leftLimit() const;
  float rightLimit() const;
  float topLimit() const;
  float bottomLimit() const;
};
