/*
 * Moves a content rectangle behind a viewport, by dragging or by normalised position, and reads
 * that position back. Positions are compared in the viewport's local space: the content's corners
 * are brought into it, and MoveContent turns a delta there into one in the space of the content's
 * parent. OnDrag does nothing until OnBeginDrag has stored the pointer and content positions it
 * works from. Listeners are told after a normalised set or a drag that moved the content.
 */
#include "platform/ui/scroll_rect.h"

#include <algorithm>

#include "platform/engine/object.h"
#include "platform/graphics/camera.h"
#include "platform/ui/rect_transform.h"

namespace engine {

RectTransform* ScrollRect::contentRect() const { return content ? content->rectTransform() : nullptr; }

RectTransform* ScrollRect::viewRect() const {
  Object* v = viewport ? viewport.get() : gameObject();
  return v ? v->rectTransform() : nullptr;
}

Rect ScrollRect::ViewBounds() const {
  RectTransform* v = viewRect();
  return v ? v->rect() : Rect{};
}

// Boxes the content's four corners along the viewport's axes, so a rotated content still gets an
// upright rectangle. Empty when either rect is missing.
Rect ScrollRect::ContentBounds(bool widened) const {
  RectTransform* c = contentRect();
  RectTransform* v = viewRect();
  if (!c || !v) return {};
  Vector3 corners[4];
  c->GetWorldCorners(corners);
  Vector2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
  for (const Vector3& w : corners) {
    Vector2 p = v->InverseTransformPoint(w).xy();
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
  }
  Rect b = Rect::MinMax(lo, hi);
  if (!widened) return b;
  // A content smaller than the view counts as the view's size, placed by
  // its pivot, so it rests where its pivot says.
  Rect view = ViewBounds();
  Vector2 pivot = c->pivot();
  Vector2 center = b.center();
  Vector2 size = b.size();
  float excessX = view.width - size.x, excessY = view.height - size.y;
  // With a view 100 wide and a content from 0 to 40 with pivot 0, the excess of 60 shifts the
  // centre from 20 to 50, giving 0 to 100: the pivot's edge stays put.
  if (excessX > 0) {
    center.x -= excessX * (pivot.x - 0.5f);
    size.x = view.width;
  }
  if (excessY > 0) {
    center.y -= excessY * (pivot.y - 0.5f);
    size.y = view.height;
  }
  return {center.x - size.x / 2, center.y - size.y / 2, size.x, size.y};
}

float ScrollRect::NormalizedAlong(int axis) const {
  Rect c = ContentBounds(), v = ViewBounds();
  float cMin = axis == 0 ? c.xMin() : c.yMin();
  float vMin = axis == 0 ? v.xMin() : v.yMin();
  float cSize = axis == 0 ? c.width : c.height;
  float vSize = axis == 0 ? v.width : v.height;
  // Equal sizes leave no hidden length to divide by, so the answer is one end or the other.
  if (cSize <= vSize) return vMin > cMin ? 1.0f : 0.0f;
  return (vMin - cMin) / (cSize - vSize);
}

void ScrollRect::SetNormalizedAlong(int axis, float value) {
  Rect c = ContentBounds(), v = ViewBounds();
  float cMin = axis == 0 ? c.xMin() : c.yMin();
  float vMin = axis == 0 ? v.xMin() : v.yMin();
  float hidden = (axis == 0 ? c.width - v.width : c.height - v.height);
  // For a view from 0 to 100, a content 300 long and value 0.25, the low edge goes to -50, which
  // NormalizedAlong reads back as 50 / 200.
  float target = vMin - value * hidden;
  float d = target - cMin;
  if (d == 0) return;
  MoveContent(axis == 0 ? Vector2{d, 0} : Vector2{0, d});
  onValueChanged.Invoke(normalizedPosition());
}

void ScrollRect::set_normalizedPosition(Vector2 value) {
  SetNormalizedAlong(0, value.x);
  SetNormalizedAlong(1, value.y);
}

void ScrollRect::MoveContent(Vector2 delta) {
  RectTransform* c = contentRect();
  RectTransform* v = viewRect();
  if (!c || !v) return;
  // The delta is in viewport space; the content moves in its parent's space.
  Vector3 worldDelta = v->TransformVector({delta.x, delta.y, 0});
  Transform* parent = c->parent();
  Vector2 local = parent ? parent->InverseTransformVector(worldDelta).xy() : worldDelta.xy();
  c->set_anchoredPosition(c->anchoredPosition() + local);
}

void ScrollRect::ClampContent() {
  Rect c = ContentBounds(), v = ViewBounds();
  Vector2 offset;
  auto along = [](float cMin, float cMax, float vMin, float vMax) {
    // Negative when the content's low edge has come inside the view: content 10 to 310 over view 0
    // to 100 gives -10. The widened bounds are at least as long as the view, so closing one gap
    // does not open the other.
    float minOffset = vMin - cMin, maxOffset = vMax - cMax;
    if (minOffset < -0.001f) return minOffset;
    if (maxOffset > 0.001f) return maxOffset;
    return 0.0f;
  };
  if (horizontal) offset.x = along(c.xMin(), c.xMax(), v.xMin(), v.xMax());
  if (vertical) offset.y = along(c.yMin(), c.yMax(), v.yMin(), v.yMax());
  if (offset.x != 0 || offset.y != 0) MoveContent(offset);
}

// Turns the pointer's position into the viewport's local space. False means only that there is no
// viewport rect; a point outside it still gives true.
bool ScrollRect::PointerInView(const PointerEventData& data, Vector2* local) const {
  RectTransform* v = viewRect();
  if (!v) return false;
  Vector3 world = data.pressEventCamera
                      ? data.pressEventCamera->ScreenToWorldPoint({data.position.x, data.position.y, 0})
                      : Vector3{data.position.x, data.position.y, 0};
  *local = v->InverseTransformPoint(world).xy();
  return true;
}

void ScrollRect::OnBeginDrag(PointerEventData& data) {
  RectTransform* c = contentRect();
  if (!c || !PointerInView(data, &dragStartPointer_)) return;
  dragStartContent_ = c->anchoredPosition();
  dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& data) {
  RectTransform* c = contentRect();
  Vector2 now;
  if (!dragging_ || !c || !PointerInView(data, &now)) return;
  Vector2 delta = now - dragStartPointer_;
  if (!horizontal) delta.x = 0;
  if (!vertical) delta.y = 0;
  Vector2 before = c->anchoredPosition();
  // Starting again from the drag's first position applies the whole pointer movement once, so what
  // clamping cut off in earlier steps does not add up.
  c->set_anchoredPosition(dragStartContent_);
  MoveContent(delta);
  ClampContent();
  if (c->anchoredPosition() != before) onValueChanged.Invoke(normalizedPosition());
}

void ScrollRect::OnEndDrag(PointerEventData& data) { dragging_ = false; }

}  // namespace engine
