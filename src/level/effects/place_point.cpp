/*
 * Converts a point between cameras by way of the screen, so things drawn by different cameras can
 * line up.
 */
#include "level/effects/place_point.h"

#include "platform/engine/object.h"
#include "platform/graphics/camera.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform_utility.h"

namespace GamePlay {

namespace {

// The camera that draws `o`: its canvas's (nothing for an overlay), else the main camera.
const engine::Camera* DrawingCamera(const engine::Object* o) {
  if (const engine::Canvas* canvas = o->GetComponentInParent<engine::Canvas>()) return canvas->renderCamera();
  return engine::Camera::main();
}

}  // namespace

engine::Vector3 PlacePoint(const engine::Transform* place, const engine::Object* space) {
  const engine::Vector3 world = place->position();
  // Without a target space there is nothing to convert for, so the plain world position is
  // returned.
  if (!space) return world;
  const engine::Camera* from = DrawingCamera(place->gameObject());
  const engine::Camera* to = DrawingCamera(space);
  if (from == to) return world;
  const engine::Vector2 screen = engine::RectTransformUtility::WorldToScreenPoint(from, world);
  engine::Vector3 seen = engine::RectTransformUtility::ScreenToWorldPoint(to, screen);
  // A screen point has no depth, so the result takes that of `space` and stays in its plane.
  seen.z = space->transform()->position().z;
  return seen;
}

}  // namespace GamePlay
