/*
 * Walks the loaded scenes once per call, gathering enabled graphics into one group per
 * independently sorted canvas, and then either describes them for drawing or tests them against a
 * point. Both uses share the same collection and sort, so what is drawn last is what the pointer
 * hits first. Clip and group effects are worked out on the way down and stored with each graphic.
 * The groups hold raw pointers and live only for the duration of one call.
 */
#include "platform/ui/draw_list.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/engine/engine.h"
#include "platform/graphics/camera.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"

namespace engine {

namespace {

struct Entry {
  Graphic* graphic;
  std::optional<Rect> clip;
  CanvasGroup::Effect effect;
};

// Graphics that sort together as one block; they stay in hierarchy order inside it.
struct Group {
  Camera* camera = nullptr;
  int cameraRank = 0;
  float cameraDepth = 0;
  int layer = 0;
  int order = 0;
  int index = 0;
  std::vector<Entry> entries;
};

// Without a camera, world units are already screen pixels.
Vector2 ToScreen(Camera* camera, Vector3 world) { return camera ? camera->WorldToScreenPoint(world).xy() : world.xy(); }

Rect ScreenBounds(Camera* camera, const RectTransform& rt, Vector2 corners[4]) {
  Vector3 world[4];
  rt.GetWorldCorners(world);
  // Starts inverted, so the first corner sets both bounds. The result is axis-aligned: a rotated
  // rect gets its enclosing box.
  Vector2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
  for (int i = 0; i < 4; ++i) {
    corners[i] = ToScreen(camera, world[i]);
    lo = {std::min(lo.x, corners[i].x), std::min(lo.y, corners[i].y)};
    hi = {std::max(hi.x, corners[i].x), std::max(hi.y, corners[i].y)};
  }
  return Rect::MinMax(lo, hi);
}

// A mask material's holes, from the units of the graphic's canvas to the screen.
std::vector<MaskHole> ScreenHoles(Camera* camera, const Graphic& graphic) {
  std::vector<MaskHole> holes;
  if (!graphic.material) return holes;
  holes = MaskHoles(*graphic.material);
  Canvas* canvas = graphic.canvas();
  Transform* space = canvas ? canvas->transform() : nullptr;
  for (MaskHole& h : holes) {
    // The hole's edge point is converted as well as its centre, and the distance between them
    // becomes the new extent. On an unrotated overlay canvas at (540, 960) with scale 2, centre
    // (10, 0) and extent (5, 5) become (560, 960) and (10, 10).
    Vector3 c{h.center.x, h.center.y, 0}, e{h.center.x + h.extent.x, h.center.y + h.extent.y, 0};
    if (space) c = space->TransformPoint(c), e = space->TransformPoint(e);
    Vector2 sc = ToScreen(camera, c), se = ToScreen(camera, e);
    h.center = sc;
    h.extent = {std::fabs(se.x - sc.x), std::fabs(se.y - sc.y)};
  }
  return holes;
}

class Collector {
 public:
  std::vector<Group> groups;

  // Group, clip and effect are passed by value, so what one object changes reaches its descendants
  // but not its siblings. A group of -1 means no canvas has been met yet, and graphics found then
  // are dropped.
  void Walk(Object* o, int group, std::optional<Rect> clip, CanvasGroup::Effect effect) {
    if (!o->activeSelf()) return;
    if (Canvas* c = o->GetComponent<Canvas>()) {
      if (!c->enabled()) return;  // a disabled canvas draws nothing below it
      if (group < 0 || c->overrideSorting || c->isRootCanvas()) group = NewGroup(*c);
    }
    for (CanvasGroup* g : o->GetComponents<CanvasGroup>()) {
      if (!g->enabled()) continue;
      // Discards what was inherited before this group's own values are applied.
      if (g->ignoreParentGroups) effect = {};
      effect.alpha *= g->alpha;
      effect.interactable = effect.interactable && g->interactable;
      effect.blocksRaycasts = effect.blocksRaycasts && g->blocksRaycasts;
    }
    if (group >= 0) {
      Camera* cam = groups[static_cast<size_t>(group)].camera;
      RectTransform* rt = o->rectTransform();
      if (rt && o->GetComponent<RectMask2D>() && o->GetComponent<RectMask2D>()->enabled()) {
        Vector2 corners[4];
        Rect r = ScreenBounds(cam, *rt, corners);
        // Nested masks can only shrink the clip. It is set before the graphics below are stored,
        // so a mask also clips graphics on its own object.
        clip = clip ? Rect::Intersect(*clip, r) : r;
      }
      for (Graphic* g : o->GetComponents<Graphic>())
        if (g->enabled() && rt) groups[static_cast<size_t>(group)].entries.push_back({g, clip, effect});
    }
    for (size_t i = 0; i < o->childCount(); ++i) Walk(o->GetChild(i), group, clip, effect);
  }

  // The pointers refer into `groups`, so the collector must outlive them and no group may be added
  // while they are used.
  std::vector<const Group*> Sorted() const {
    std::vector<const Group*> out;
    for (const Group& g : groups) out.push_back(&g);
    std::stable_sort(out.begin(), out.end(), [](const Group* a, const Group* b) {
      if (a->cameraRank != b->cameraRank) return a->cameraRank < b->cameraRank;
      if (a->cameraDepth != b->cameraDepth) return a->cameraDepth < b->cameraDepth;
      if (a->layer != b->layer) return a->layer < b->layer;
      if (a->order != b->order) return a->order < b->order;
      return a->index < b->index;
    });
    return out;
  }

 private:
  int NewGroup(const Canvas& c) {
    Group g;
    g.camera = c.renderCamera();
    // Ranks overlays after canvases with a camera, whatever their layer or order.
    g.cameraRank = g.camera ? 0 : 1;
    g.cameraDepth = g.camera ? g.camera->depth : 0;
    g.layer = c.sortingLayerRank();
    g.order = c.effectiveSortingOrder();
    // The creation index is the final tie-break, which keeps canvases with equal keys in hierarchy
    // order.
    g.index = static_cast<int>(groups.size());
    groups.push_back(std::move(g));
    return static_cast<int>(groups.size()) - 1;
  }
};

Collector Collect() {
  // Must come before the walk, which already reads rects to compute the mask clips.
  LayoutRebuilder::RebuildAll();
  Collector c;
  if (Engine* e = Engine::Current())
    for (Object* root : e->AllRootObjects()) c.Walk(root, -1, std::nullopt, {});
  return c;
}

bool Hits(const Group& g, const Entry& e, Vector2 screen) {
  if (!e.graphic->raycastTarget || !e.effect.blocksRaycasts) return false;
  if (e.clip && !e.clip->Contains(screen)) return false;
  RectTransform* rt = e.graphic->rectTransform();
  if (!rt) return false;
  Vector3 world = g.camera ? g.camera->ScreenToWorldPoint({screen.x, screen.y, 0}) : Vector3{screen.x, screen.y, 0};
  // Tested in the graphic's local space, so a rotated rect is hit by its true shape and not by its
  // screen box. The clip above is compared in screen pixels.
  return rt->rect().Contains(rt->InverseTransformPoint(world).xy());
}

}  // namespace

std::vector<DrawItem> DrawList::Build() {
  Collector c = Collect();
  std::vector<DrawItem> out;
  for (const Group* g : c.Sorted()) {
    for (const Entry& e : g->entries) {
      DrawItem item;
      Object* o = e.graphic->gameObject();
      item.object = o;
      item.name = o->name();
      item.screenRect = ScreenBounds(g->camera, *e.graphic->rectTransform(), item.corners);
      item.clip = e.clip;
      item.color = e.graphic->color;
      // Only alpha is affected by groups; an item faded to 0 stays in the list.
      item.color.a *= e.effect.alpha;
      item.layerRank = g->layer;
      item.sortingOrder = g->order;
      e.graphic->Describe(item);
      item.holes = ScreenHoles(g->camera, *e.graphic);
      out.push_back(std::move(item));
    }
  }
  return out;
}

std::vector<HitResult> HitTest::All(Vector2 screen) {
  Collector c = Collect();
  auto sorted = c.Sorted();
  std::vector<HitResult> out;
  // Groups and their entries are both read backwards, because later ones are drawn on top.
  for (auto g = sorted.rbegin(); g != sorted.rend(); ++g)
    for (auto e = (*g)->entries.rbegin(); e != (*g)->entries.rend(); ++e)
      if (Hits(**g, *e, screen)) out.push_back({e->graphic->gameObject(), (*g)->camera});
  return out;
}

HitResult HitTest::At(Vector2 screen) {
  auto all = All(screen);
  return all.empty() ? HitResult{} : all.front();
}

}  // namespace engine
