#pragma once

#include "platform/core/math.h"
#include "platform/engine/component.h"
#include "platform/json/record.h"

namespace engine {

// An orthographic camera over the whole screen: it looks down the depth axis
// at its object's position and shows `orthographicSize` world units above
// and below its centre. Screen points are pixels from the lower-left corner.
class Camera : public Component {
 public:
  float orthographicSize = 5;
  // Cameras draw in ascending depth; canvases seen by a deeper camera lie above.
  float depth = 0;
  // The main camera is the one world-space canvases use by default.
  bool isMain = false;

  JSON_FIELDS_BEGIN(Camera)
  JSON_FIELD(orthographicSize)
  JSON_FIELD(depth)
  JSON_FIELD(isMain)
  JSON_FIELDS_END

  Vector3 WorldToScreenPoint(Vector3 world) const;
  // The depth of `screen` is the distance in front of the camera.
  Vector3 ScreenToWorldPoint(Vector3 screen) const;
  // World units per screen pixel.
  float unitsPerPixel() const;

  // The first enabled main camera, else the first enabled camera.
  static Camera* main();
};

}  // namespace engine
