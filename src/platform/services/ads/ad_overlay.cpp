#include "platform/services/ads/ad_overlay.h"

#include <cmath>

#include "platform/engine/engine.h"
#include "platform/engine/time.h"
#include "platform/services/stand_in_overlay.h"

namespace services {

namespace {

// Above every popup, message box and the busy indicator.
constexpr int kSortingOrder = 32000;

}  // namespace

AdOverlay* AdOverlay::Show(AdKind kind, double seconds, std::function<void(bool)> closed) {
  // The backdrop takes every tap, so nothing below the ad can be pressed.
  engine::Object* root = overlay::NewRoot("[AdOverlay]", kSortingOrder, {0.06f, 0.06f, 0.1f, 0.96f});
  const engine::Color white{1, 1, 1, 1};
  engine::Text* countdown = overlay::Label(root, "Countdown", CountdownText(seconds), 84, {0, 120}, {900, 160}, white);
  overlay::Label(root, "Kind", kind == AdKind::Interstitial ? "Interstitial" : "Rewarded video", 44, {0, -10},
                 {900, 80}, white);
  overlay::Label(root, "Note", "Stand-in ad: no ad network is contacted", 30, {0, -90}, {900, 60},
                 {0.7f, 0.7f, 0.75f, 1});
  engine::Button* button =
      overlay::AddButton(root, "BtnClose", "Close", {1, 1}, {-40, -60}, {220, 100}, {0.35f, 0.35f, 0.4f, 1});

  auto* shown = root->AddComponent<AdOverlay>();
  shown->kind_ = kind;
  // With a fixed end time the rest is one subtraction, so uneven frames add up no error.
  shown->endsAt_ = engine::Time::realtimeSinceStartup() + seconds;
  shown->closed_ = std::move(closed);
  shown->countdown_ = countdown;
  button->onClick.AddListener(engine::Action<>(shown, &AdOverlay::Close));
  return shown;
}

std::string AdOverlay::CountdownText(double remainingSeconds) {
  // Rounding up makes 0.2 s still read 1. The 1e-9 absorbs rounding errors: 5.0000000001 reads 5,
  // not 6.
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
  // A label that is gone is skipped; the countdown still runs to its end.
  if (engine::Text* label = countdown_.get()) label->text = CountdownText(left);
  if (left <= 0) Finish(true);
}

void AdOverlay::Finish(bool watchedToEnd) {
  // The first ending wins: a Close after the time ran out, or the reverse, changes nothing.
  if (finished_) return;
  finished_ = true;
  engine::Destroy(gameObject());
  // The callback moves to a local variable before the call, so it does not depend on this object
  // while it runs, and no member is touched after it.
  auto closed = std::move(closed_);
  closed_ = nullptr;
  if (closed) closed(watchedToEnd);
}

}  // namespace services
