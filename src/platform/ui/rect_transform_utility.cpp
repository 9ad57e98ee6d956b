/*
 * Takes a screen point through world space into a rect's local space and tests it there against
 * the rectangle. Without a camera, x and y pass through unchanged.
 */
#include "platform/ui/rect_transform_utility.h"

#include "platform/graphics/camera.h"
#include "platform/ui/rect_transform.h"

namespace engine {

Vector2 RectTransformUtility::WorldToScreenPoint(const Camera* camera, Vector3 world) {
  return camera ? camera->WorldToScreenPoint(world).xy() : world.xy();
}

Vector3 RectTransformUtility::ScreenToWorldPoint(const Camera* camera, Vector2 screen) {
  return camera ? camera->ScreenToWorldPoint({screen.x, screen.y, 0}) : Vector3{screen.x, screen.y, 0};
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform* rect, Vector2 screen,
                                                              const Camera* camera, Vector2* local) {
  // A zero scale on an axis leaves the matrix without an inverse. On failure `local` is not
  // written.
  if (!rect || rect->localToWorld().determinant() == 0) return false;
  Vector2 p = rect->InverseTransformPoint(ScreenToWorldPoint(camera, screen)).xy();
  if (local) *local = p;
  return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform* rect, Vector2 screen,
                                                        const Camera* camera) {
  Vector2 local;
  // Comparing in local space accounts for the rect's rotation and scale.
  return ScreenPointToLocalPointInRectangle(rect, screen, camera, &local) && rect->rect().Contains(local);
}

}  // namespace engine
