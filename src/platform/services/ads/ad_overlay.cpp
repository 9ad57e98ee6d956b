#include "platform/services/ads/ad_overlay.h"

#include <cmath>

#include "platform/engine/engine.h"
#include "platform/engine/time.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

namespace services {

namespace {

// Above every popup, message box and the busy indicator.
constexpr int kSortingOrder = 32000;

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
  label->raycastTarget = false;
  return label;
}

}  // namespace

AdOverlay* AdOverlay::Show(AdKind kind, double seconds, std::function<void(bool)> closed) {
  engine::Object* root = engine::NewObject("[AdOverlay]");
  engine::DontDestroyOnLoad(root);
  engine::MakeRectTransform(root);
  auto* canvas = root->AddComponent<engine::Canvas>();
  canvas->sortingLayerName = "UITop";
  canvas->sortingOrder = kSortingOrder;
  auto* scaler = root->AddComponent<engine::CanvasScaler>();
  scaler->uiScaleMode = engine::ScaleMode::ScaleWithScreenSize;
  scaler->referenceResolution = {1080, 1920};

  // The backdrop takes every tap, so nothing below the ad can be pressed.
  engine::Object* backdrop = root->CreateChild("Backdrop");
  Place(backdrop, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
  backdrop->AddComponent<engine::Image>()->color = {0.06f, 0.06f, 0.1f, 0.96f};

  const engine::Color white{1, 1, 1, 1};
  engine::Text* countdown = Label(root, "Countdown", CountdownText(seconds), 84, {0, 120}, {900, 160}, white);
  Label(root, "Kind", kind == AdKind::Interstitial ? "Interstitial" : "Rewarded video", 44, {0, -10}, {900, 80}, white);
  Label(root, "Note", "Stand-in ad: no ad network is contacted", 30, {0, -90}, {900, 60}, {0.7f, 0.7f, 0.75f, 1});

  engine::Object* close = root->CreateChild("BtnClose");
  Place(close, {1, 1}, {1, 1}, {1, 1}, {-40, -60}, {220, 100});
  close->AddComponent<engine::Image>()->color = {0.35f, 0.35f, 0.4f, 1};
  auto* button = close->AddComponent<engine::Button>();
  Label(close, "Text", "Close", 40, {0, 0}, {220, 100}, white);

  auto* overlay = root->AddComponent<AdOverlay>();
  overlay->kind_ = kind;
  overlay->endsAt_ = engine::Time::realtimeSinceStartup() + seconds;
  overlay->closed_ = std::move(closed);
  overlay->countdown_ = countdown;
  button->onClick.AddListener(engine::Action<>(overlay, &AdOverlay::Close));
  return overlay;
}

std::string AdOverlay::CountdownText(double remainingSeconds) {
  const long whole = remainingSeconds > 0 ? static_cast<long>(std::ceil(remainingSeconds - 1e-9)) : 0;
  return "Ad \u2014 " + std::to_string(whole) + " s";
}

double AdOverlay::remainingSeconds() const {
  const double left = endsAt_ - engine::Time::realtimeSinceStartup();
  return left > 0 ? left : 0;
}

void AdOverlay::Close() { Finish(false); }

void AdOverlay::Update() {
  if (finished_) return;
  const double left = remainingSeconds();
  if (engine::Text* label = countdown_.get()) label->text = CountdownText(left);
  if (left <= 0) Finish(true);
}

void AdOverlay::Finish(bool watchedToEnd) {
  if (finished_) return;
  finished_ = true;
  engine::Destroy(gameObject());
  auto closed = std::move(closed_);
  closed_ = nullptr;
  if (closed) closed(watchedToEnd);
}

}  // namespace services
