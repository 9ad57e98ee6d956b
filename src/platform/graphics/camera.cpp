/*
 * Converts between world units and screen pixels around the camera's position, with unitsPerPixel
 * as the shared scale for both directions, and picks the main camera from the enabled ones.
 */
#include "platform/graphics/camera.h"

#include "platform/engine/engine.h"
#include "platform/engine/screen.h"

namespace engine {

float Camera::unitsPerPixel() const {
  int h = Screen::height();
  // Size 5 on a screen 1000 pixels high gives 10 / 1000 = 0.01 units per pixel.
  return h > 0 ? 2 * orthographicSize / static_cast<float>(h) : 0;
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
  Vector3 c = transform()->position();
  float upp = unitsPerPixel();
  // Without a screen height the scale is zero and could not be divided by.
  if (upp == 0) return {};
  return {(world.x - c.x) / upp + Screen::width() / 2.0f, (world.y - c.y) / upp + Screen::height() / 2.0f,
          world.z - c.z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
  Vector3 c = transform()->position();
  float upp = unitsPerPixel();
  return {c.x + (screen.x - Screen::width() / 2.0f) * upp, c.y + (screen.y - Screen::height() / 2.0f) * upp,
          c.z + screen.z};
}

Camera* Camera::main() {
  Camera* first = nullptr;
  for (Camera* c : FindObjectsOfType<Camera>()) {
    if (!c->enabled()) continue;
    if (c->isMain) return c;
    if (!first) first = c;
  }
  return first;
}

}  // namespace engine
