/*
 * Pans a camera by drags and keeps its view inside optional limits. OnDrag passes the pointer's
 * movement to the main camera's controller, Pan shifts the object, and ClampToBounds then pulls
 * the view back if a limits component sits on the same object. UpdateScreenSize copies the size to
 * the camera, while clamping works from the controller's own screenSize.
 */
#include "platform/graphics/camera_controller_2d.h"

#include "platform/engine/object.h"
#include "platform/engine/screen.h"
#include "platform/graphics/camera.h"

namespace engine {

namespace {

// One axis: keeps [c - half, c + half] inside the used limits.
float ClampAxis(float c, float half, bool useLow, float low, bool useHigh, float high) {
  // Limits 0 and 6 cannot hold a view of half size 5, so the centre becomes 3; without this case
  // the low limit, applied last, would win and give 5.
  if (useLow && useHigh && high - low < 2 * half) return (low + high) / 2;
  if (useHigh && c + half > high) c = high - half;
  if (useLow && c - half < low) c = low + half;
  return c;
}

}  // namespace

Vector2 NumericBoundaries::Clamp(Vector2 centre, Vector2 halfSize) const {
  if (!useNumericBoundaries) return centre;
  return {ClampAxis(centre.x, halfSize.x, useLeftBoundary, leftBoundary, useRightBoundary, rightBoundary),
          ClampAxis(centre.y, halfSize.y, useBottomBoundary, bottomBoundary, useTopBoundary, topBoundary)};
}

Camera* CameraController2D::camera() const { return gameObject()->GetComponent<Camera>(); }

void CameraController2D::Awake() { UpdateScreenSize(screenSize); }

void CameraController2D::UpdateScreenSize(float newSize) {
  screenSize = newSize;
  if (Camera* cam = camera()) cam->orthographicSize = newSize;
  ClampToBounds();
}

Vector2 CameraController2D::HalfViewSize() const {
  const float h = static_cast<float>(Screen::height());
  // A zero height would divide by zero, so the view counts as square then.
  const float aspect = h > 0 ? static_cast<float>(Screen::width()) / h : 1;
  return {screenSize * aspect, screenSize};
}

void CameraController2D::Pan(Vector2 screenDelta) {
  Camera* cam = camera();
  if (!cam) return;
  const float upp = cam->unitsPerPixel();
  Vector3 p = transform()->position();
  // At 0.01 units per pixel, a drag of 50 pixels to the right moves the camera 0.5 units left.
  p.x -= screenDelta.x * upp;
  p.y -= screenDelta.y * upp;
  transform()->set_position(p);
  ClampToBounds();
}

void CameraController2D::ClampToBounds() {
  const NumericBoundaries* bounds = gameObject()->GetComponent<NumericBoundaries>();
  if (!bounds) return;
  Vector3 p = transform()->position();
  const Vector2 c = bounds->Clamp({p.x, p.y}, HalfViewSize());
  // Update also comes through here, so a position already inside the limits is not written again.
  if (c.x == p.x && c.y == p.y) return;
  transform()->set_position({c.x, c.y, p.z});
}

void CameraPanArea::OnDrag(PointerEventData& data) {
  Camera* cam = Camera::main();
  if (CameraController2D* controller = cam ? cam->gameObject()->GetComponent<CameraController2D>() : nullptr)
    controller->Pan(data.delta);
}

}  // namespace engine
