#pragma once

#include "platform/core/math.h"
#include "platform/engine/transform.h"

namespace engine {

class Canvas;

// The transform of an interface object: a rectangle placed by anchors in its
// parent's rectangle. Anchors and pivot are normalised; the anchored position
// is the pivot's offset from the anchor reference point; the size is the
// anchors' span of the parent plus the size delta. A parent without a rect
// counts as an empty rectangle at its origin. The rect transform of a root
// canvas in screen space is laid out by that canvas (it covers the screen).
class RectTransform : public Transform {
 public:
  enum class Axis { Horizontal, Vertical };

  explicit RectTransform(Object* owner) : Transform(owner) {}

  Vector2 anchorMin() const { return anchorMin_; }
  Vector2 anchorMax() const { return anchorMax_; }
  Vector2 pivot() const { return pivot_; }
  Vector2 anchoredPosition() const { return anchoredPosition_; }
  Vector2 sizeDelta() const { return sizeDelta_; }
  void set_anchorMin(Vector2 v) { anchorMin_ = v; }
  void set_anchorMax(Vector2 v) { anchorMax_ = v; }
  void set_pivot(Vector2 v) { pivot_ = v; }
  void set_anchoredPosition(Vector2 v) { anchoredPosition_ = v; }
  void set_sizeDelta(Vector2 v) { sizeDelta_ = v; }

  // The rectangle in the object's own local space (pivot at the origin).
  Rect rect() const;
  Vector2 size() const;
  // Sets the size along one axis without moving the anchors.
  void SetSizeWithCurrentAnchors(Axis axis, float size);
  // World corners: lower left, upper left, upper right, lower right.
  void GetWorldCorners(Vector3 out[4]) const;

  Vector3 localPosition() const override;
  void set_localPosition(Vector3 position) override;
  Vector3 localScale() const override;
  void CopyFrom(const Transform& other) override;

  // The root canvas in screen space that lays this rect out, or nothing.
  Canvas* drivingCanvas() const;

 private:
  Rect ParentRect() const;
  Vector2 AnchorReference() const;

  Vector2 anchorMin_{0.5f, 0.5f};
  Vector2 anchorMax_{0.5f, 0.5f};
  Vector2 pivot_{0.5f, 0.5f};
  Vector2 anchoredPosition_;
  Vector2 sizeDelta_{100, 100};
  float localZ_ = 0;
};

// Gives `object` a rect transform when it has a plain one; returns it.
RectTransform* MakeRectTransform(Object* object);

}  // namespace engine
