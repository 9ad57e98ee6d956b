/*
 * Builds interface objects for the tests and reads their rectangles back. A RectSpec gathers
 * anchors, pivot, position and size through chained calls, UiObject applies it to a new object,
 * and WorldRect turns the result into a rectangle to compare. OverlayCanvas supplies a root for
 * tests that work in screen pixels.
 */
#pragma once

#include <string>

#include "platform/engine/engine.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"

namespace ui_test {

// The defaults describe a 100 x 100 rect centred on its parent, so a test names just what differs.
// Each setter assigns and then returns the same object for chaining.
struct RectSpec {
  engine::Vector2 anchorMin{0.5f, 0.5f};
  engine::Vector2 anchorMax{0.5f, 0.5f};
  engine::Vector2 pivot{0.5f, 0.5f};
  engine::Vector2 position;
  engine::Vector2 size{100, 100};
  RectSpec& AnchorMin(engine::Vector2 v) { return anchorMin = v, *this; }
  RectSpec& AnchorMax(engine::Vector2 v) { return anchorMax = v, *this; }
  RectSpec& Pivot(engine::Vector2 v) { return pivot = v, *this; }
  RectSpec& Pos(engine::Vector2 v) { return position = v, *this; }
  RectSpec& Size(engine::Vector2 v) { return size = v, *this; }
};

// A new interface object under `parent` (nothing: a root) with the given rect.
inline engine::Object* UiObject(engine::Object* parent, const std::string& name, RectSpec spec = {}) {
  engine::Object* o = parent ? parent->CreateChild(name) : engine::NewObject(name);
  engine::RectTransform* rt = engine::MakeRectTransform(o);
  // Position and size are offsets from the anchors and pivot, so those are set first.
  rt->set_anchorMin(spec.anchorMin);
  rt->set_anchorMax(spec.anchorMax);
  rt->set_pivot(spec.pivot);
  rt->set_anchoredPosition(spec.position);
  rt->set_sizeDelta(spec.size);
  return o;
}

// A root overlay canvas covering the screen.
inline engine::Object* OverlayCanvas(const std::string& name, const std::string& layer = "Default", int order = 0) {
  engine::Object* o = engine::NewObject(name);
  auto* c = o->AddComponent<engine::Canvas>();
  c->sortingLayerName = layer;
  c->sortingOrder = order;
  return o;
}

// The world rectangle of an object's rect (no rotation).
inline engine::Rect WorldRect(engine::Object* o) {
  engine::Vector3 c[4];
  o->rectTransform()->GetWorldCorners(c);
  // Corners 0 and 2 are opposite, lower-left and upper-right, which is enough for an unrotated
  // rectangle.
  return engine::Rect::MinMax(c[0].xy(), c[2].xy());
}

}  // namespace ui_test
