#pragma once

#include "platform/core/math.h"
#include "platform/engine/entity.h"

namespace engine {

class Object;
class Camera;

// What the input layer knows about one pointer gesture, in screen pixels.
struct PointerEventData {
  Vector2 position;          // where the pointer is now
  Vector2 pressPosition;     // where it went down
  Vector2 delta;             // movement since the last event
  Ref<Object> pointerEnter;  // the graphic hit at `position`
  Ref<Object> pointerPress;  // the object that takes the click of this gesture
  Ref<Object> pointerDrag;   // the object that is being dragged
  bool dragging = false;
  // The camera of the canvas hit on press (nothing for an overlay).
  Ref<Camera> pressEventCamera;
};

// Interfaces a component implements to take pointer events. The input layer
// sends each event to the first component that implements it on the hit
// object or its nearest ancestor.
struct IPointerDownHandler {
  virtual ~IPointerDownHandler() = default;
  virtual void OnPointerDown(PointerEventData& data) = 0;
};
struct IPointerUpHandler {
  virtual ~IPointerUpHandler() = default;
  virtual void OnPointerUp(PointerEventData& data) = 0;
};
struct IPointerClickHandler {
  virtual ~IPointerClickHandler() = default;
  virtual void OnPointerClick(PointerEventData& data) = 0;
};
struct IBeginDragHandler {
  virtual ~IBeginDragHandler() = default;
  virtual void OnBeginDrag(PointerEventData& data) = 0;
};
struct IDragHandler {
  virtual ~IDragHandler() = default;
  virtual void OnDrag(PointerEventData& data) = 0;
};
struct IEndDragHandler {
  virtual ~IEndDragHandler() = default;
  virtual void OnEndDrag(PointerEventData& data) = 0;
};

}  // namespace engine
