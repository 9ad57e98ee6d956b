#pragma once

#include <string>

#include "platform/core/math.h"
#include "platform/engine/component.h"
#include "platform/engine/entity.h"
#include "platform/graphics/camera.h"
#include "platform/json/enum_names.h"
#include "platform/json/record.h"

namespace engine {

// Overlay: the canvas covers the screen and its world units are screen
// pixels. Camera: it covers the view of its camera (an overlay without one).
// World: it is an ordinary object in the world, seen by its camera (or the
// main camera).
enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

}  // namespace engine

JSON_ENUM_NAMES(engine::RenderMode, "ScreenSpaceOverlay", "ScreenSpaceCamera", "WorldSpace")

namespace engine {

// The root of a drawn interface tree, or, nested and with `overrideSorting`,
// a subtree that takes its own place in the draw order. Draw order is by
// sorting layer, then sorting order, then the order in which the canvases
// are met in the hierarchy; a nested canvas without `overrideSorting` draws
// as part of its parent canvas.
class Canvas : public Component {
 public:
  RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
  Ref<Camera> worldCamera;
  bool overrideSorting = false;
  std::string sortingLayerName = "Default";
  int sortingOrder = 0;
  // Depth in front of the camera of a canvas in camera mode.
  float planeDistance = 100;

  JSON_FIELDS_BEGIN(Canvas)
  JSON_FIELD(renderMode)
  JSON_FIELD(worldCamera)
  JSON_FIELD(overrideSorting)
  JSON_FIELD(sortingLayerName)
  JSON_FIELD(sortingOrder)
  JSON_FIELD(planeDistance)
  JSON_FIELDS_END

  // No canvas among the object's ancestors.
  bool isRootCanvas() const;
  Canvas* rootCanvas() const;
  // A root canvas that covers the screen (overlay or camera mode).
  bool isScreenSpace() const;
  // The canvas whose layer and order this canvas draws with.
  const Canvas* sortingCanvas() const;
  int sortingLayerRank() const;
  int effectiveSortingOrder() const;
  // Canvas units to screen pixels, from a canvas scaler on the root.
  float scaleFactor() const;
  // The camera that shows this canvas, or nothing for an overlay.
  Camera* renderCamera() const;

  // Layout of a screen-space root canvas.
  Vector2 screenSizeInCanvasUnits() const;
  Vector3 rootPosition() const;
  Vector3 rootScale() const;

 protected:
  void Awake() override;
};

enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

}  // namespace engine

JSON_ENUM_NAMES(engine::ScaleMode, "ConstantPixelSize", "ScaleWithScreenSize")

namespace engine {

// Scales a root canvas: by a constant factor, or with the screen against a
// reference resolution, matching its width (0), its height (1) or a blend.
class CanvasScaler : public Component {
 public:
  ScaleMode uiScaleMode = ScaleMode::ConstantPixelSize;
  float scaleFactor = 1;
  Vector2 referenceResolution{1080, 1920};
  float matchWidthOrHeight = 0;

  JSON_FIELDS_BEGIN(CanvasScaler)
  JSON_FIELD(uiScaleMode)
  JSON_FIELD(scaleFactor)
  JSON_FIELD(referenceResolution)
  JSON_FIELD(matchWidthOrHeight)
  JSON_FIELDS_END

  float ComputeScaleFactor() const;
};

// Fades and gates a subtree: its alpha multiplies the alpha of everything
// below (nested groups multiply unless one ignores its parents); without
// `interactable` nothing below can be used, without `blocksRaycasts` nothing
// below is hit by the pointer.
class CanvasGroup : public Component {
 public:
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;

  JSON_FIELDS_BEGIN(CanvasGroup)
  JSON_FIELD(alpha)
  JSON_FIELD(interactable)
  JSON_FIELD(blocksRaycasts)
  JSON_FIELD(ignoreParentGroups)
  JSON_FIELDS_END

  // The combined state of the groups on `object` and its ancestors.
  struct Effect {
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
  };
  static Effect Combined(const Object* object);
};

}  // namespace engine
