/*
 * Hands the limits and screen size of a map to the camera's boundary component and its controller,
 * skipping whichever of the two is absent.
 */
#include "map/world/map_camera_controller.h"

#include "platform/engine/object.h"
#include "platform/templates/component_registry.h"

ENGINE_REGISTER_COMPONENT(MapCameraController);

void MapCameraController::SetBound(float topLimit, float bottomLimit, float rightLimit, float leftLimit) {
  engine::NumericBoundaries* b = numericBoundaries.get();
  if (!b) return;
  // The general switch and each side's own switch are set along with the values, so the result
  // does not depend on earlier settings.
  b->useNumericBoundaries = true;
  b->useTopBoundary = true;
  b->topBoundary = topLimit;
  b->useBottomBoundary = true;
  b->bottomBoundary = bottomLimit;
  b->useLeftBoundary = true;
  b->leftBoundary = leftLimit;
  b->useRightBoundary = true;
  b->rightBoundary = rightLimit;
}

void MapCameraController::UpdateScreenSize(float newSize) {
  if (auto* controller = gameObject()->GetComponent<engine::CameraController2D>())
    controller->UpdateScreenSize(newSize);
}
