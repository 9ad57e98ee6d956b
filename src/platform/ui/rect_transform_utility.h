#pragma once

#include "platform/core/math.h"

namespace engine {

class Camera;
class RectTransform;

// Conversions between world, screen and canvas-local points. `camera` is the
// camera of the canvas (nothing for an overlay canvas, whose world units are
// screen pixels).
struct RectTransformUtility {
  static Vector2 WorldToScreenPoint(const Camera* camera, Vector3 world);
  static Vector3 ScreenToWorldPoint(const Camera* camera, Vector2 screen);
  // The point of `rect`'s local space under a screen point; false when the
  // rect's plane cannot be reached (a flattened rect).
  static bool ScreenPointToLocalPointInRectangle(const RectTransform* rect, Vector2 screen, const Camera* camera,
                                                 Vector2* local);
  static bool RectangleContainsScreenPoint(const RectTransform* rect, Vector2 screen, const Camera* camera);
};

}  // namespace engine
