/*
 * Computes where the children of rows, columns and grids go and how large fitted rects become. A
 * rebuild walks each tree twice: first the fitters, children before parents, so that a parent
 * measures children already fitted; then the groups, parents before children, so that a nested
 * group aligns within the rect its parent gave it. Placement and preferred size use the same list
 * of children, which keeps a fitted rect in agreement with its contents. A shared count of enabled
 * layout components lets the end-of-frame hook skip the walk when there are none.
 */
#include "platform/ui/layout_group.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/engine.h"
#include "platform/ui/rect_transform.h"

namespace engine {

// Inactive children take no slot and leave no gap. A child with a plain transform is passed over
// too, as it has no rectangle to place.
std::vector<RectTransform*> LayoutGroup::LayoutChildren() const {
  std::vector<RectTransform*> out;
  Object* o = gameObject();
  for (size_t i = 0; i < o->childCount(); ++i) {
    Object* child = o->GetChild(i);
    if (!child->activeSelf()) continue;
    if (RectTransform* rt = child->rectTransform()) out.push_back(rt);
  }
  return out;
}

void LayoutGroup::PlaceChild(RectTransform* child, float x, float y) {
  // Read before the anchors change, because the size includes the anchors' span of the parent. A
  // child stretched over 200 with a size delta of -20 is 180 wide and stays so once its anchors
  // meet and the delta is 180.
  Vector2 size = child->size();
  child->set_anchorMin({0, 1});
  child->set_anchorMax({0, 1});
  child->set_sizeDelta(size);
  Vector2 pivot = child->pivot();
  // The anchored position refers to the pivot and its y axis points up. A 100 by 40 child with a
  // centred pivot placed at (10, 20) gets (60, -40).
  child->set_anchoredPosition({x + size.x * pivot.x, -y - size.y * (1 - pivot.y)});
}

Vector2 LayoutGroup::AlignmentFractions() const {
  // Relies on the enum running row by row from the upper left, three values to a row: 5 is column
  // 2, row 1, which gives (1, 0.5).
  int a = static_cast<int>(childAlignment);
  return {(a % 3) * 0.5f, (a / 3) * 0.5f};
}

namespace {
// Re-applies the layouts at the end of every frame while any layout
// component is enabled.
struct LayoutUpkeep {
  explicit LayoutUpkeep(Engine& e) {
    // The hook keeps this object's address, so the object must not move once built.
    e.AddFrameHook(FrameStep::EndOfFrame, [this] {
      if (enabledCount > 0) LayoutRebuilder::RebuildAll();
    });
  }
  // The OnEnable and OnDisable pairs below must stay matched, or the rebuilds would stop too early
  // or never stop.
  int enabledCount = 0;
};
}  // namespace

void LayoutGroup::OnEnable() { ++Engine::Get().Extension<LayoutUpkeep>().enabledCount; }
void LayoutGroup::OnDisable() { --Engine::Get().Extension<LayoutUpkeep>().enabledCount; }
void ContentSizeFitter::OnEnable() { ++Engine::Get().Extension<LayoutUpkeep>().enabledCount; }
void ContentSizeFitter::OnDisable() { --Engine::Get().Extension<LayoutUpkeep>().enabledCount; }

void HorizontalOrVerticalLayoutGroup::SetLayout() {
  RectTransform* self = rectTransform();
  if (!self) return;
  auto children = LayoutChildren();
  Vector2 size = self->size();
  Vector2 align = AlignmentFractions();
  float availW = size.x - padding.left - padding.right;
  float availH = size.y - padding.top - padding.bottom;
  float total = 0;
  for (RectTransform* c : children) total += vertical_ ? c->size().y : c->size().x;
  if (!children.empty()) total += spacing * static_cast<float>(children.size() - 1);
  // The alignment shares out the free space before the first child. In a width of 300 with 10 of
  // padding at each side, two children of 100 spaced by 20 take 220 of 280; centred, they start at
  // 10 + 30 = 40.
  float cursor = vertical_ ? padding.top + (availH - total) * align.y : padding.left + (availW - total) * align.x;
  for (RectTransform* c : children) {
    Vector2 cs = c->size();
    if (vertical_) {
      PlaceChild(c, padding.left + (availW - cs.x) * align.x, cursor);
      cursor += cs.y + spacing;
    } else {
      PlaceChild(c, cursor, padding.top + (availH - cs.y) * align.y);
      cursor += cs.x + spacing;
    }
  }
}

// Sums the children along the axis and takes the largest across it. An empty group still asks for
// its padding.
Vector2 HorizontalOrVerticalLayoutGroup::PreferredSize() const {
  auto children = LayoutChildren();
  float along = 0, across = 0;
  for (RectTransform* c : children) {
    Vector2 cs = c->size();
    along += vertical_ ? cs.y : cs.x;
    across = std::max(across, vertical_ ? cs.x : cs.y);
  }
  if (!children.empty()) along += spacing * static_cast<float>(children.size() - 1);
  float padX = static_cast<float>(padding.left + padding.right);
  float padY = static_cast<float>(padding.top + padding.bottom);
  return vertical_ ? Vector2{across + padX, along + padY} : Vector2{along + padX, across + padY};
}

int GridLayoutGroup::ColumnCount(int childCount) const {
  // A count of zero or less acts as 1, which also keeps the division below valid.
  int n = std::max(1, constraintCount);
  switch (constraint) {
    case GridConstraint::FixedColumnCount:
      return n;
    case GridConstraint::FixedRowCount:
      // Rounded up so that the rows suffice: 7 children in 3 rows need 3 columns.
      return std::max(1, (childCount + n - 1) / n);
    case GridConstraint::Flexible:
      break;
  }
  RectTransform* self = rectTransform();
  float width = (self ? self->size().x : 0) - padding.left - padding.right;
  // One spacing is added to the width because n cells have only n - 1 gaps: 320 with cells of 100
  // and gaps of 10 gives 330 / 110 = 3. The small extra keeps rounding errors from losing a column
  // that fits exactly.
  int fit = static_cast<int>(std::floor((width + spacing.x + 0.001f) / (cellSize.x + spacing.x)));
  return std::max(1, fit);
}

void GridLayoutGroup::SetLayout() {
  RectTransform* self = rectTransform();
  if (!self) return;
  auto children = LayoutChildren();
  int count = static_cast<int>(children.size());
  int cols = ColumnCount(count);
  int rows = count == 0 ? 0 : (count + cols - 1) / cols;
  // A single row that is not full is aligned by the cells it fills, not by the columns it could
  // have.
  int usedCols = std::min(cols, count);
  Vector2 block{usedCols * cellSize.x + std::max(0, usedCols - 1) * spacing.x,
                rows * cellSize.y + std::max(0, rows - 1) * spacing.y};
  Vector2 size = self->size();
  Vector2 align = AlignmentFractions();
  float startX = padding.left + (size.x - padding.left - padding.right - block.x) * align.x;
  float startY = padding.top + (size.y - padding.top - padding.bottom - block.y) * align.y;
  for (int i = 0; i < count; ++i) {
    RectTransform* c = children[static_cast<size_t>(i)];
    // The anchors must meet before PlaceChild reads the size; a stretched child would otherwise
    // measure its cell plus its span of the parent.
    c->set_anchorMin({0, 1});
    c->set_anchorMax({0, 1});
    c->set_sizeDelta(cellSize);
    int col = i % cols, row = i / cols;
    PlaceChild(c, startX + col * (cellSize.x + spacing.x), startY + row * (cellSize.y + spacing.y));
  }
}

// A flexible grid takes its column count from the present width, so the preferred height follows
// from how the cells wrap now.
Vector2 GridLayoutGroup::PreferredSize() const {
  int count = static_cast<int>(LayoutChildren().size());
  int cols = ColumnCount(count);
  int rows = count == 0 ? 0 : (count + cols - 1) / cols;
  int usedCols = std::min(cols, count);
  return {padding.left + padding.right + usedCols * cellSize.x + std::max(0, usedCols - 1) * spacing.x,
          padding.top + padding.bottom + rows * cellSize.y + std::max(0, rows - 1) * spacing.y};
}

void ContentSizeFitter::SetLayout() {
  RectTransform* self = rectTransform();
  LayoutGroup* group = GetComponent<LayoutGroup>();
  if (!self || !group || !group->enabled()) return;
  // Measured once, before either axis changes: a flexible grid's height rests on the width it had
  // before the fit.
  Vector2 preferred = group->PreferredSize();
  if (horizontalFit == FitMode::PreferredSize)
    self->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, preferred.x);
  if (verticalFit == FitMode::PreferredSize)
    self->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, preferred.y);
}

namespace {
void FitDeepestFirst(Object* o) {
  if (!o->activeSelf()) return;
  for (size_t i = 0; i < o->childCount(); ++i) FitDeepestFirst(o->GetChild(i));
  for (ContentSizeFitter* f : o->GetComponents<ContentSizeFitter>())
    if (f->enabled()) f->SetLayout();
}
void PlaceOutermostFirst(Object* o) {
  if (!o->activeSelf()) return;
  for (LayoutGroup* g : o->GetComponents<LayoutGroup>())
    if (g->enabled()) g->SetLayout();
  for (size_t i = 0; i < o->childCount(); ++i) PlaceOutermostFirst(o->GetChild(i));
}
}  // namespace

void LayoutRebuilder::ForceRebuildLayoutImmediate(Object* root) {
  if (!root) return;
  FitDeepestFirst(root);
  PlaceOutermostFirst(root);
}

void LayoutRebuilder::RebuildAll() {
  Engine* e = Engine::Current();
  if (!e) return;
  for (Object* root : e->AllRootObjects()) ForceRebuildLayoutImmediate(root);
}

}  // namespace engine
