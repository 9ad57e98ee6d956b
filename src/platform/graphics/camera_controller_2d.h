#pragma once

#include "platform/core/math.h"
#include "platform/engine/component.h"
#include "platform/json/record.h"
#include "platform/ui/pointer_events.h"

namespace engine {

class Camera;

// Numeric limits of the 2D camera controller on the same object: with the
// limits on, each side in use keeps that edge of the camera's view inside
// its value. A view larger than the room between two limits is centred
// between them.
class NumericBoundaries : public Component {
 public:
  bool useNumericBoundaries = false;
  bool useTopBoundary = false;
  float topBoundary = 0;
  bool useBottomBoundary = false;
  float bottomBoundary = 0;
  bool useLeftBoundary = false;
  float leftBoundary = 0;
  bool useRightBoundary = false;
  float rightBoundary = 0;

  JSON_FIELDS_BEGIN(NumericBoundaries)
  JSON_FIELD(useNumericBoundaries)
  JSON_FIELD(useTopBoundary)
  JSON_FIELD(topBoundary)
  JSON_FIELD(useBottomBoundary)
  JSON_FIELD(bottomBoundary)
  JSON_FIELD(useLeftBoundary)
  JSON_FIELD(leftBoundary)
  JSON_FIELD(useRightBoundary)
  JSON_FIELD(rightBoundary)
  JSON_FIELDS_END

  // The nearest view centre to `centre` that keeps a view of these half
  // sizes inside the limits in use.
  Vector2 Clamp(Vector2 centre, Vector2 halfSize) const;
};

// The 2D camera controller on a camera object: its screen size is half the
// view's height in world units (the camera's orthographic size); it pans by
// drags and keeps the view inside the numeric boundaries beside it.
class CameraController2D : public Component {
 public:
  float screenSize = 5;

  JSON_FIELDS_BEGIN(CameraController2D)
  JSON_FIELD(screenSize)
  JSON_FIELDS_END

  void UpdateScreenSize(float newSize);
  // Moves the view by a drag of `screenDelta` pixels: the world follows the pointer.
  void Pan(Vector2 screenDelta);
  // Puts the view back inside the boundaries (after they or the screen changed).
  void ClampToBounds();
  // Half the view's width and height in world units.
  Vector2 HalfViewSize() const;

 protected:
  void Awake() override;
  void Update() override { ClampToBounds(); }

 private:
  Camera* camera() const;
};

// A drag that starts on this object (or a child graphic) pans the main
// camera's controller.
class CameraPanArea : public Component, public IBeginDragHandler, public IDragHandler {
 public:
  void OnBeginDrag(PointerEventData& data) override {}
  void OnDrag(PointerEventData& data) override;
};

}  // namespace engine
