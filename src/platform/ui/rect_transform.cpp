/*
 * Works out the placement of an interface rectangle from its anchors, pivot, offset and size
 * delta. Nothing derived is stored: each read goes up through the parent rects, so a change to a
 * parent shows in its children at the next read. On an object driven by a screen-space canvas, the
 * size, local position and local scale come from that canvas instead.
 */
#include "platform/ui/rect_transform.h"

#include <memory>

#include "platform/engine/object.h"
#include "platform/ui/canvas.h"

namespace engine {

RectTransform* Object::rectTransform() const { return dynamic_cast<RectTransform*>(transform_.get()); }

RectTransform* MakeRectTransform(Object* object) {
  if (!object) return nullptr;
  if (RectTransform* rt = object->rectTransform()) return rt;
  return static_cast<RectTransform*>(object->ReplaceTransform(std::make_unique<RectTransform>(object)));
}

Canvas* RectTransform::drivingCanvas() const {
  Object* o = gameObject();
  if (!o) return nullptr;
  Canvas* c = o->GetComponent<Canvas>();
  return c && c->isScreenSpace() ? c : nullptr;
}

Rect RectTransform::ParentRect() const {
  Transform* p = parent();
  auto* rt = dynamic_cast<RectTransform*>(p);
  return rt ? rt->rect() : Rect{};
}

Vector2 RectTransform::size() const {
  if (Canvas* c = drivingCanvas()) return c->screenSizeInCanvasUnits();
  Rect pr = ParentRect();
  // Anchors at 0 and 1 in a parent 200 wide with a delta of -20 give 180. With the anchors
  // together, the delta is the size.
  return Vector2::Scale(anchorMax_ - anchorMin_, pr.size()) + sizeDelta_;
}

Rect RectTransform::rect() const {
  Vector2 s = size();
  // A driven rect is centred on its origin, whatever pivot is stored.
  Vector2 p = drivingCanvas() ? Vector2{0.5f, 0.5f} : pivot_;
  return {-p.x * s.x, -p.y * s.y, s.x, s.y};
}

Vector2 RectTransform::AnchorReference() const {
  Rect pr = ParentRect();
  // Between separate anchors the reference point lies at the pivot's fraction: anchors 0.2 and 0.6
  // with pivot 0.5 give 0.4 of the parent.
  Vector2 anchorAtPivot{math::Lerp(anchorMin_.x, anchorMax_.x, pivot_.x),
                        math::Lerp(anchorMin_.y, anchorMax_.y, pivot_.y)};
  return pr.min() + Vector2::Scale(anchorAtPivot, pr.size());
}

Vector3 RectTransform::localPosition() const {
  // A screen canvas under plain objects (a manager holding its canvas)
  // still covers the screen: its parents' placement is undone.
  if (Canvas* c = drivingCanvas()) {
    Vector3 world = c->rootPosition();
    return parent() ? parent()->InverseTransformPoint(world) : world;
  }
  Vector2 p = AnchorReference() + anchoredPosition_;
  return {p.x, p.y, localZ_};
}

// Inverts localPosition for the present anchors, pivot and parent, so changing those afterwards
// moves the object.
void RectTransform::set_localPosition(Vector3 position) {
  anchoredPosition_ = position.xy() - AnchorReference();
  localZ_ = position.z;
}

Vector3 RectTransform::localScale() const {
  if (Canvas* c = drivingCanvas()) {
    Vector3 s = c->rootScale();
    if (Transform* p = parent()) {
      Vector3 ps = p->lossyScale();
      // A parent flattened on an axis cannot be divided out; the canvas scale is then used as it
      // is.
      if (ps.x != 0 && ps.y != 0 && ps.z != 0) s = {s.x / ps.x, s.y / ps.y, s.z / ps.z};
    }
    return s;
  }
  return Transform::localScale();
}

// Solves size() for the delta: a width of 150 with anchors spanning a parent of 200 stores -50.
void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float value) {
  Rect pr = ParentRect();
  if (axis == Axis::Horizontal)
    sizeDelta_.x = value - (anchorMax_.x - anchorMin_.x) * pr.width;
  else
    sizeDelta_.y = value - (anchorMax_.y - anchorMin_.y) * pr.height;
}

void RectTransform::GetWorldCorners(Vector3 out[4]) const {
  Rect r = rect();
  out[0] = TransformPoint({r.xMin(), r.yMin(), 0});
  out[1] = TransformPoint({r.xMin(), r.yMax(), 0});
  out[2] = TransformPoint({r.xMax(), r.yMax(), 0});
  out[3] = TransformPoint({r.xMax(), r.yMin(), 0});
}

void RectTransform::CopyFrom(const Transform& other) {
  Transform::CopyFrom(other);
  if (auto* rt = dynamic_cast<const RectTransform*>(&other)) {
    anchorMin_ = rt->anchorMin_;
    anchorMax_ = rt->anchorMax_;
    pivot_ = rt->pivot_;
    anchoredPosition_ = rt->anchoredPosition_;
    sizeDelta_ = rt->sizeDelta_;
    localZ_ = rt->localZ_;
  } else {
    // A plain transform has no anchors to copy, so its position is turned into an offset from this
    // rect's own.
    set_localPosition(other.localPosition());
  }
}

}  // namespace engine
