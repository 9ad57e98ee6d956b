/*
 * Answers how a canvas is scaled, sorted and seen by climbing the object's ancestors on each call,
 * with nothing cached. Scale and camera come from the outermost canvas, layer and order from the
 * nearest canvas that overrides sorting. CanvasGroup::Combined climbs the same way to fold alpha
 * and input flags.
 */
#include "platform/ui/canvas.h"

#include <cmath>

#include "platform/engine/engine.h"
#include "platform/engine/screen.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/sorting_layers.h"

namespace engine {

void Canvas::Awake() { MakeRectTransform(gameObject()); }

bool Canvas::isRootCanvas() const {
  for (Object* o = gameObject() ? gameObject()->parent() : nullptr; o; o = o->parent())
    if (o->GetComponent<Canvas>()) return false;
  return true;
}

Canvas* Canvas::rootCanvas() const {
  Canvas* found = const_cast<Canvas*>(this);
  for (Object* o = gameObject() ? gameObject()->parent() : nullptr; o; o = o->parent())
    if (Canvas* c = o->GetComponent<Canvas>()) found = c;
  return found;
}

bool Canvas::isScreenSpace() const { return renderMode != RenderMode::WorldSpace && gameObject() && isRootCanvas(); }

const Canvas* Canvas::sortingCanvas() const {
  const Canvas* c = this;
  // Climbs one canvas at a time and stops at the first that overrides sorting. When none does, the
  // loop breaks at the outermost canvas, whose own layer and order then apply.
  while (!c->overrideSorting) {
    const Canvas* up = nullptr;
    for (Object* o = c->gameObject() ? c->gameObject()->parent() : nullptr; o && !up; o = o->parent())
      up = o->GetComponent<Canvas>();
    if (!up) break;
    c = up;
  }
  return c;
}

int Canvas::sortingLayerRank() const { return SortingLayers::Rank(sortingCanvas()->sortingLayerName); }
int Canvas::effectiveSortingOrder() const { return sortingCanvas()->sortingOrder; }

float Canvas::scaleFactor() const {
  const Canvas* root = rootCanvas();
  if (auto* scaler = root->GetComponent<CanvasScaler>()) return scaler->ComputeScaleFactor();
  return 1;
}

Camera* Canvas::renderCamera() const {
  const Canvas* root = rootCanvas();
  switch (root->renderMode) {
    case RenderMode::ScreenSpaceOverlay:
      return nullptr;
    case RenderMode::ScreenSpaceCamera:
      return root->worldCamera.get();
    case RenderMode::WorldSpace:
      return root->worldCamera ? root->worldCamera.get() : Camera::main();
  }
  return nullptr;
}

Vector2 Canvas::screenSizeInCanvasUnits() const {
  float s = scaleFactor();
  // A constant-size scaler can return zero or less, which would break the divisions below.
  if (s <= 0) s = 1;
  return {Screen::width() / s, Screen::height() / s};
}

Vector3 Canvas::rootPosition() const {
  // Camera mode without a camera falls through to the overlay placement, the screen's centre in
  // pixels.
  if (renderMode == RenderMode::ScreenSpaceCamera && worldCamera) {
    Vector3 c = worldCamera->transform()->position();
    return {c.x, c.y, c.z + planeDistance};
  }
  return {Screen::width() / 2.0f, Screen::height() / 2.0f, 0};
}

Vector3 Canvas::rootScale() const {
  float s = scaleFactor();
  // World units here are the camera's, so the pixel scale is converted to them.
  if (renderMode == RenderMode::ScreenSpaceCamera && worldCamera) s *= worldCamera->unitsPerPixel();
  return {s, s, s};
}

float CanvasScaler::ComputeScaleFactor() const {
  if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor;
  if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || Screen::width() <= 0 || Screen::height() <= 0)
    return 1;
  // A blend in log space, so that width and height count alike.
  float logW = std::log2(Screen::width() / referenceResolution.x);
  float logH = std::log2(Screen::height() / referenceResolution.y);
  // With twice the reference width and half its height the logs are 1 and -1; a match of 0.5 gives
  // 0, so the scale is 1, where averaging 2 and 0.5 directly would give 1.25.
  return std::pow(2.0f, math::Lerp(logW, logH, math::Clamp01(matchWidthOrHeight)));
}

CanvasGroup::Effect CanvasGroup::Combined(const Object* object) {
  Effect e;
  for (const Object* o = object; o; o = o->parent()) {
    bool stop = false;
    for (CanvasGroup* g : o->GetComponents<CanvasGroup>()) {
      if (!g->enabled()) continue;
      e.alpha *= g->alpha;
      e.interactable = e.interactable && g->interactable;
      e.blocksRaycasts = e.blocksRaycasts && g->blocksRaycasts;
      // The ignoring group's own values still count, as do other groups on this object; only the
      // ancestors are cut off.
      if (g->ignoreParentGroups) stop = true;
    }
    if (stop) break;
  }
  return e;
}

}  // namespace engine
