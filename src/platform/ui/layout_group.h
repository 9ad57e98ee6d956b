#pragma once

#include <vector>

#include "platform/core/math.h"
#include "platform/engine/component.h"
#include "platform/json/enum_names.h"
#include "platform/json/record.h"
#include "platform/ui/draw_item.h"

namespace engine {

class RectTransform;

struct RectOffset {
  int left = 0, right = 0, top = 0, bottom = 0;
  JSON_FIELDS_BEGIN(RectOffset)
  JSON_FIELD(left)
  JSON_FIELD(right)
  JSON_FIELD(top)
  JSON_FIELD(bottom)
  JSON_FIELDS_END
};

// Places the active children of its object (each child's upper-left corner
// anchored to the upper left of this rect). The layout is applied at the end
// of every frame, before the draw list and the hit test are made, and at once
// by LayoutRebuilder. Children keep their own sizes unless the group sets
// them (the grid).
class LayoutGroup : public Component {
 public:
  RectOffset padding;
  TextAnchor childAlignment = TextAnchor::UpperLeft;

  // Places the children now.
  virtual void SetLayout() = 0;
  // The size that holds every child with the padding.
  virtual Vector2 PreferredSize() const = 0;

 protected:
  std::vector<RectTransform*> LayoutChildren() const;
  // Puts a child's upper-left corner at (x, y) down and right of this
  // rect's upper-left corner.
  static void PlaceChild(RectTransform* child, float x, float y);
  // Alignment fractions: 0 left or top, 0.5 centre, 1 right or bottom.
  Vector2 AlignmentFractions() const;
  void OnEnable() override;
  void OnDisable() override;
};

// Children in one row (horizontal) or one column (vertical), in child order.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
 public:
  float spacing = 0;
  JSON_FIELDS_BEGIN(HorizontalOrVerticalLayoutGroup)
  JSON_FIELD(padding)
  JSON_FIELD(childAlignment)
  JSON_FIELD(spacing)
  JSON_FIELDS_END

  void SetLayout() override;
  Vector2 PreferredSize() const override;

 protected:
  explicit HorizontalOrVerticalLayoutGroup(bool vertical) : vertical_(vertical) {}

 private:
  bool vertical_;
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
 public:
  HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) {}
  JSON_FIELDS_BEGIN(HorizontalLayoutGroup)
  JSON_BASE(HorizontalOrVerticalLayoutGroup)
  JSON_FIELDS_END
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
 public:
  VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}
  JSON_FIELDS_BEGIN(VerticalLayoutGroup)
  JSON_BASE(HorizontalOrVerticalLayoutGroup)
  JSON_FIELDS_END
};

enum class GridConstraint { Flexible, FixedColumnCount, FixedRowCount };

}  // namespace engine

JSON_ENUM_NAMES(engine::GridConstraint, "Flexible", "FixedColumnCount", "FixedRowCount")

namespace engine {

// Children in cells of one size, row by row from the upper left. The column
// count is fixed, follows from a fixed row count, or is as many as fit.
class GridLayoutGroup : public LayoutGroup {
 public:
  Vector2 cellSize{100, 100};
  Vector2 spacing;
  GridConstraint constraint = GridConstraint::Flexible;
  int constraintCount = 2;

  JSON_FIELDS_BEGIN(GridLayoutGroup)
  JSON_FIELD(padding)
  JSON_FIELD(childAlignment)
  JSON_FIELD(cellSize)
  JSON_FIELD(spacing)
  JSON_FIELD(constraint)
  JSON_FIELD(constraintCount)
  JSON_FIELDS_END

  void SetLayout() override;
  Vector2 PreferredSize() const override;
  int ColumnCount(int childCount) const;
};

enum class FitMode { Unconstrained, PreferredSize };

}  // namespace engine

JSON_ENUM_NAMES(engine::FitMode, "Unconstrained", "PreferredSize")

namespace engine {

// Sizes its rect to the preferred size of the layout group on the same
// object (scroll contents that grow with their rows).
class ContentSizeFitter : public Component {
 public:
  FitMode horizontalFit = FitMode::Unconstrained;
  FitMode verticalFit = FitMode::Unconstrained;
  JSON_FIELDS_BEGIN(ContentSizeFitter)
  JSON_FIELD(horizontalFit)
  JSON_FIELD(verticalFit)
  JSON_FIELDS_END

  void SetLayout();

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

struct LayoutRebuilder {
  // Applies the fitters (deepest first) and the layout groups (outermost
  // first) of `root` and everything below it, now.
  static void ForceRebuildLayoutImmediate(Object* root);
  // The same for every loaded object.
  static void RebuildAll();
};

}  // namespace engine
