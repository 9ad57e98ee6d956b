#pragma once

#include "foundation/singleton/singleton_once.h"
#include "platform/engine/entity.h"
#include "platform/graphics/camera.h"
#include "platform/graphics/camera_controller_2d.h"
#include "platform/json/record.h"

// On the map camera: the map background sets the camera's bounds and screen size here.
class MapCameraController : public SingletonOnce<MapCameraController> {
 public:
  engine::Ref<engine::Camera> mapCamera;  // not read
  engine::Ref<engine::NumericBoundaries> numericBoundaries;

  JSON_FIELDS_BEGIN(MapCameraController)
  JSON_FIELD(mapCamera)
  JSON_FIELD(numericBoundaries)
  JSON_FIELDS_END

  // Every side bounded at its value; nothing without the boundaries.
  void SetBound(float topLimit, float bottomLimit, float rightLimit, float leftLimit);
  // The camera controller on this object, when there is one, takes the size.
  void UpdateScreenSize(float newSize);
};
