#pragma once

#include <vector>

#include "platform/core/math.h"
#include "platform/engine/entity.h"
#include "platform/engine/object.h"
#include "platform/graphics/camera.h"
#include "platform/ui/draw_item.h"

namespace engine {

class Object;
class Camera;

// Every visible drawable of the loaded scenes, in draw order: canvases by
// camera (camera-drawn canvases by camera depth first, overlays last), then
// sorting layer, then sorting order, then the order in which they are met in
// the hierarchy; inside a canvas, hierarchy order (a parent before its
// children, children in sibling order). Layouts are brought up to date
// first. An item with alpha 0 is still listed: it draws nothing, but the
// hit test still finds it.
struct DrawList {
  static std::vector<DrawItem> Build();
};

// The topmost graphic that the pointer hits at a screen point: a raycast
// target inside its clip, under no canvas group that lets rays through.
struct HitResult {
  Ref<Object> target;
  Ref<Camera> camera;  // the camera of its canvas; nothing for an overlay
  explicit operator bool() const { return static_cast<bool>(target); }
};

struct HitTest {
  static HitResult At(Vector2 screen);
  // Every graphic hit at the point, topmost first.
  static std::vector<HitResult> All(Vector2 screen);
};

}  // namespace engine
