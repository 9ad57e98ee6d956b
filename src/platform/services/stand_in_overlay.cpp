/*
 * Builds the overlay widgets from engine objects: NewRoot makes the canvas and its backdrop, then
 * callers hang labels and buttons below it. Place sets the rectangle of each object except the
 * root. Nothing is remembered here; a caller keeps the returned pointer if it needs the widget
 * later.
 */
#include "platform/services/stand_in_overlay.h"

#include "platform/engine/engine.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"

namespace services::overlay {

engine::Object* NewRoot(const std::string& name, int sortingOrder, engine::Color backdrop) {
  engine::Object* root = engine::NewObject(name);
  engine::DontDestroyOnLoad(root);
  engine::MakeRectTransform(root);
  auto* canvas = root->AddComponent<engine::Canvas>();
  canvas->sortingLayerName = "UITop";
  canvas->sortingOrder = sortingOrder;
  auto* scaler = root->AddComponent<engine::CanvasScaler>();
  scaler->uiScaleMode = engine::ScaleMode::ScaleWithScreenSize;
  // Sizes and positions passed to the other helpers are in units of this portrait screen, which
  // the scaler fits to the real one.
  scaler->referenceResolution = {1080, 1920};
  engine::Object* cover = root->CreateChild("Backdrop");
  // Anchors on opposite corners with a zero size stretch the cover over the whole root.
  Place(cover, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
  cover->AddComponent<engine::Image>()->color = backdrop;
  return root;
}

// When both anchors are equal, `size` is the width and height; when they differ, it is added to
// the span between them.
engine::RectTransform* Place(engine::Object* o, engine::Vector2 anchorMin, engine::Vector2 anchorMax,
                             engine::Vector2 pivot, engine::Vector2 position, engine::Vector2 size) {
  engine::RectTransform* rect = engine::MakeRectTransform(o);
  rect->set_anchorMin(anchorMin);
  rect->set_anchorMax(anchorMax);
  rect->set_pivot(pivot);
  rect->set_anchoredPosition(position);
  rect->set_sizeDelta(size);
  return rect;
}

engine::Text* Label(engine::Object* parent, const std::string& name, const std::string& text, int fontSize,
                    engine::Vector2 position, engine::Vector2 size, engine::Color color) {
  engine::Object* o = parent->CreateChild(name);
  Place(o, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, position, size);
  auto* label = o->AddComponent<engine::Text>();
  label->text = text;
  label->fontSize = fontSize;
  label->alignment = engine::TextAnchor::MiddleCenter;
  label->color = color;
  // A label lies over its button, so it must let the tap through.
  label->raycastTarget = false;
  return label;
}

engine::Button* AddButton(engine::Object* parent, const std::string& name, const std::string& label,
                          engine::Vector2 anchor, engine::Vector2 position, engine::Vector2 size, engine::Color color) {
  engine::Object* o = parent->CreateChild(name);
  // One value serves as both anchors and the pivot: {1, 1} at position {0, 0} puts the button's
  // top right corner on the parent's.
  Place(o, anchor, anchor, anchor, position, size);
  o->AddComponent<engine::Image>()->color = color;
  auto* button = o->AddComponent<engine::Button>();
  Label(o, "Text", label, 40, {0, 0}, size, {1, 1, 1, 1});
  return button;
}

}  // namespace services::overlay
