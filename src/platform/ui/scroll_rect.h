#pragma once

#include "platform/core/math.h"
#include "platform/engine/component.h"
#include "platform/engine/entity.h"
#include "platform/json/record.h"
#include "platform/ui/pointer_events.h"
#include "platform/ui/ui_event.h"

namespace engine {

class RectTransform;

// Clips the graphics below its object to its rect (a scroll view's viewport).
class RectMask2D : public Component {};

// A scroll view: dragging moves `content` inside `viewport` along the
// enabled axes. The content is kept inside the viewport (no overshoot, no
// inertia). Normalised positions run from 0 (left, bottom) to 1 (right, top).
class ScrollRect : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
 public:
  Ref<Object> content;
  // Nothing: the scroll view's own object.
  Ref<Object> viewport;
  bool horizontal = true;
  bool vertical = true;
  UIEvent<Vector2> onValueChanged;

  JSON_FIELDS_BEGIN(ScrollRect)
  JSON_FIELD(content)
  JSON_FIELD(viewport)
  JSON_FIELD(horizontal)
  JSON_FIELD(vertical)
  JSON_FIELDS_END

  Vector2 normalizedPosition() const { return {horizontalNormalizedPosition(), verticalNormalizedPosition()}; }
  void set_normalizedPosition(Vector2 value);
  float horizontalNormalizedPosition() const { return NormalizedAlong(0); }
  float verticalNormalizedPosition() const { return NormalizedAlong(1); }
  void set_horizontalNormalizedPosition(float value) { SetNormalizedAlong(0, value); }
  void set_verticalNormalizedPosition(float value) { SetNormalizedAlong(1, value); }

  RectTransform* contentRect() const;
  RectTransform* viewRect() const;
  // Both in the viewport's local space; the content's bounds are widened to
  // the viewport's where it is smaller, as the clamping sees them.
  Rect ViewBounds() const;
  Rect ContentBounds() const { return ContentBounds(true); }
  // The content's own bounds in viewport space, not widened.
  Rect RawContentBounds() const { return ContentBounds(false); }
  // Moves the content by `delta` in viewport space, unclamped and unnoticed
  // (lists that place their own rows).
  void MoveContentBy(Vector2 delta) { MoveContent(delta); }

  void OnBeginDrag(PointerEventData& data) override;
  void OnDrag(PointerEventData& data) override;
  void OnEndDrag(PointerEventData& data) override;

 private:
  Rect ContentBounds(bool widened) const;
  float NormalizedAlong(int axis) const;
  void SetNormalizedAlong(int axis, float value);
  // Moves the content by `delta` in viewport space.
  void MoveContent(Vector2 delta);
  void ClampContent();
  bool PointerInView(const PointerEventData& data, Vector2* local) const;

  Vector2 dragStartPointer_;
  Vector2 dragStartContent_;
  bool dragging_ = false;
};

}  // namespace engine
