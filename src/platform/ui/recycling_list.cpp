/*
 * Shows a long scrolled list using row objects only for the entries near the view. Refresh finds
 * the entries in view, releases the rows outside that range into pools kept per template, and asks
 * the provider for missing rows, which it can get from NewListItem. An entry's length is a guess
 * until its row has been measured, so Refresh repeats while measurements change the layout. Place
 * then sizes the content and positions the rows from the same starts. InitListView must supply the
 * provider first, as Refresh does nothing without one.
 */
#include "platform/ui/recycling_list.h"

#include <algorithm>

#include "platform/core/log.h"
#include "platform/engine/object.h"
#include "platform/templates/templates.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"

namespace engine {

ScrollRect* RecyclingList::scroll() const { return GetComponent<ScrollRect>(); }

// Sideways only when the scroll view allows just that; both directions, or no scroll view, count
// as vertical.
bool RecyclingList::vertical() const {
  ScrollRect* s = scroll();
  return !s || s->vertical || !s->horizontal;
}

void RecyclingList::Awake() {
  PrepareTemplates();
  if (ScrollRect* s = scroll()) s->onValueChanged.AddListener(Action<Vector2>(this, &RecyclingList::OnScrolled));
}

void RecyclingList::PrepareTemplates() {
  // Entries not yet shown are guessed at the first template's length.
  bool first = true;
  for (const auto& t : itemTemplates)
    if (Object* o = t.get()) {
      if (RectTransform* rt = o->rectTransform(); rt && first) {
        defaultSize_ = vertical() ? rt->size().y : rt->size().x;
        first = false;
      }
      o->SetActive(false);
    }
}

void RecyclingList::InitListView(int count, ItemProvider provider) {
  // Awake does this too; here it covers a list set up before Awake has run.
  PrepareTemplates();
  provider_ = std::move(provider);
  while (!shown_.empty()) Release(shown_.begin()->first);
  count_ = std::max(0, count);
  // A negative size marks an entry not yet measured, for which SizeOf returns the guess.
  sizes_.assign(static_cast<size_t>(count_), -1);
  if (ScrollRect* s = scroll())
    if (RectTransform* c = s->contentRect()) {
      // The content hangs from the start of the view: its top, or its left.
      if (vertical()) {
        c->set_anchorMin({0, 1});
        c->set_anchorMax({1, 1});
        // With the pivot on the start edge, a new length from Place extends the content away from
        // that edge and does not shift the entries in view.
        c->set_pivot({0.5f, 1});
      } else {
        c->set_anchorMin({0, 0});
        c->set_anchorMax({0, 1});
        c->set_pivot({0, 0.5f});
      }
      c->set_anchoredPosition({0, 0});
    }
  Refresh();
}

Object* RecyclingList::NewListItem(const std::string& templateName) {
  Object* tmpl = nullptr;
  // If several templates share the name, the last one is used.
  for (const auto& t : itemTemplates)
    if (t && t->name() == templateName) tmpl = t.get();
  if (!tmpl) {
    Log::Error("The list '" + name() + "' has no row template '" + templateName + "'.");
    return nullptr;
  }
  ScrollRect* s = scroll();
  Object* content = s && s->content ? s->content.get() : gameObject();
  Object* row = nullptr;
  auto& pool = pool_[templateName];
  // A pooled row may have been destroyed meanwhile; its reference then yields null and the next
  // one is tried.
  while (!row && !pool.empty()) {
    row = pool.back().get();
    pool.pop_back();
  }
  if (!row) {
    row = Instantiate(tmpl, content);
    if (!row) return nullptr;
    made_.emplace_back(row);
  }
  row->SetActive(true);
  // Refresh reads this after the provider returns, so that Release can put the row back in the
  // right pool.
  pendingTemplate_ = templateName;
  return row;
}

void RecyclingList::SetListItemCount(int count) {
  count_ = std::max(0, count);
  // Entries that remain keep their measured sizes; added ones start unmeasured.
  sizes_.resize(static_cast<size_t>(count_), -1);
  // Collected first, because Release erases from shown_ and would invalidate the iteration.
  std::vector<int> gone;
  for (const auto& [i, row] : shown_)
    if (i >= count_) gone.push_back(i);
  for (int i : gone) Release(i);
  Refresh();
}

// Sends the rows through the pools so that the provider fills them afresh. Measured sizes stay
// until the new rows are measured.
void RecyclingList::RefreshAllShownItem() {
  while (!shown_.empty()) Release(shown_.begin()->first);
  Refresh();
}

float RecyclingList::SizeOf(int index) const {
  float s = sizes_[static_cast<size_t>(index)];
  return s < 0 ? defaultSize_ : s;
}

// Spacing goes between entries only. With padding 5, spacing 2 and sizes 10 and 20, the starts are
// 5 and 17 and the total is 42.
std::vector<float> RecyclingList::Starts(float* total) const {
  std::vector<float> starts(static_cast<size_t>(count_));
  float at = padding;
  for (int i = 0; i < count_; ++i) {
    starts[static_cast<size_t>(i)] = at;
    at += SizeOf(i) + (i + 1 < count_ ? itemSpacing : 0);
  }
  *total = at + padding;
  return starts;
}

float RecyclingList::ScrollOffset() const {
  ScrollRect* s = scroll();
  if (!s) return 0;
  Rect c = s->RawContentBounds(), v = s->ViewBounds();
  // The distance from the content's start to the view's. The y axis points up, so a content top at
  // 150 and a view top at 100 mean 50 scrolled.
  return vertical() ? c.yMax() - v.yMax() : v.xMin() - c.xMin();
}

float RecyclingList::ViewLength() const {
  ScrollRect* s = scroll();
  if (!s) return 0;
  Rect v = s->ViewBounds();
  return vertical() ? v.height : v.width;
}

void RecyclingList::Release(int index) {
  auto it = shown_.find(index);
  if (it == shown_.end()) return;
  if (Object* o = it->second.object.get()) {
    o->SetActive(false);
    if (!it->second.templateName.empty()) pool_[it->second.templateName].emplace_back(o);
  }
  shown_.erase(it);
}

void RecyclingList::Refresh() {
  // A call that arrives during a pass, for instance from the provider, returns at once instead of
  // starting a second loop over the same rows.
  if (refreshing_ || !provider_ || !scroll() || !scroll()->contentRect()) return;
  refreshing_ = true;
  // A measured row shifts the entries after it, so the range is worked out again. The limit ends
  // the loop even if sizes keep changing.
  for (int pass = 0; pass < 4; ++pass) {
    float total = 0;
    std::vector<float> starts = Starts(&total);
    float offset = ScrollOffset(), view = ViewLength();
    int first = -1, last = -1;
    for (int i = 0; i < count_; ++i) {
      float s = starts[static_cast<size_t>(i)], e = s + SizeOf(i);
      if (e >= offset && s <= offset + view) {
        if (first < 0) first = i;
        last = i;
      }
    }
    if (first >= 0) {
      // One spare entry on each side has its row ready before it scrolls into view.
      first = std::max(0, first - 1);
      last = std::min(count_ - 1, last + 1);
    }
    // With no entry in view both bounds are -1, so every shown row is released.
    std::vector<int> gone;
    for (const auto& [i, row] : shown_)
      if (i < first || i > last) gone.push_back(i);
    for (int i : gone) Release(i);
    bool measured = false;
    for (int i = first; first >= 0 && i <= last; ++i) {
      if (shown_.count(i)) continue;
      // Cleared so that a row made without NewListItem does not inherit the previous name; with an
      // empty name it is hidden on release but not pooled.
      pendingTemplate_.clear();
      Object* row = provider_(*this, i);
      // A null row is recorded as well, so the provider is not asked again while the entry stays
      // in range.
      shown_[i] = Row{row, row ? pendingTemplate_ : std::string()};
      RectTransform* rt = row ? row->rectTransform() : nullptr;
      if (!rt) continue;
      float size = vertical() ? rt->size().y : rt->size().x;
      if (size != sizes_[static_cast<size_t>(i)]) {
        sizes_[static_cast<size_t>(i)] = size;
        measured = true;
      }
    }
    // Needed in each pass, since the next one reads its scroll offset from the content bounds set
    // here.
    Place();
    if (!measured) break;
  }
  refreshing_ = false;
}

void RecyclingList::Place() {
  RectTransform* content = scroll()->contentRect();
  float total = 0;
  std::vector<float> starts = Starts(&total);
  content->SetSizeWithCurrentAnchors(vertical() ? RectTransform::Axis::Vertical : RectTransform::Axis::Horizontal,
                                     total);
  for (const auto& [i, row] : shown_) {
    Object* o = row.object.get();
    RectTransform* rt = o ? o->rectTransform() : nullptr;
    if (!rt) continue;
    float start = starts[static_cast<size_t>(i)];
    Vector2 size = rt->size(), pivot = rt->pivot(), pos = rt->anchoredPosition();
    if (vertical()) {
      // Only the anchors along the axis are pinned to the start edge; those across it are kept, so
      // a row can stretch over the list's width.
      rt->set_anchorMin({rt->anchorMin().x, 1});
      rt->set_anchorMax({rt->anchorMax().x, 1});
      // A start of 17 and a height of 20 with a centred pivot give -27.
      rt->set_anchoredPosition({pos.x, -(start + size.y * (1 - pivot.y))});
    } else {
      rt->set_anchorMin({0, rt->anchorMin().y});
      rt->set_anchorMax({0, rt->anchorMax().y});
      rt->set_anchoredPosition({start + size.x * pivot.x, pos.y});
    }
  }
}

void RecyclingList::MovePanelToItemIndex(int index) {
  ScrollRect* s = scroll();
  if (!s || count_ == 0) return;
  index = std::clamp(index, 0, count_ - 1);
  float total = 0;
  std::vector<float> starts = Starts(&total);
  // Stops at the last full view: with a total of 1000 and a view of 300, an entry starting at 900
  // scrolls to 700. Entries not yet measured count at their guessed length.
  float wanted = std::clamp(starts[static_cast<size_t>(index)], 0.0f, std::max(0.0f, total - ViewLength()));
  float delta = wanted - ScrollOffset();
  // Later entries come into view when the content moves up or to the left, hence the opposite
  // signs.
  s->MoveContentBy(vertical() ? Vector2{0, delta} : Vector2{-delta, 0});
  Refresh();
}

// Null means either that the entry has no row now or that the provider gave none.
Object* RecyclingList::GetShownItemByIndex(int index) const {
  auto it = shown_.find(index);
  return it == shown_.end() ? nullptr : it->second.object.get();
}

std::vector<int> RecyclingList::shownIndices() const {
  std::vector<int> out;
  for (const auto& [i, row] : shown_)
    if (row.object) out.push_back(i);
  return out;
}

// Counts the rows NewListItem has made that still exist, pooled ones included.
size_t RecyclingList::rowObjectCount() const {
  size_t n = 0;
  for (const auto& r : made_)
    if (r) ++n;
  return n;
}

}  // namespace engine
