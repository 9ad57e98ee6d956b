#pragma once

#include <functional>
#include <string>

#include "platform/engine/component.h"
#include "platform/engine/entity.h"
#include "platform/services/ads/ad_kind.h"
#include "platform/ui/text.h"

namespace services {

// The ad the stand-in networks show: a full-screen overlay above every
// popup, "Ad — 5 s" counting down in real time, the kind of ad below it and
// a close button. It ends by itself when the time is up (headless runs
// too), or early by its close button; either way it goes away and reports
// once.
class AdOverlay final : public engine::Component {
 public:
  // Shows an overlay of `kind` for `seconds`; `closed` hears true when it ran
  // to its end and false when it was closed early.
  static AdOverlay* Show(AdKind kind, double seconds, std::function<void(bool watchedToEnd)> closed);

  // "Ad — N s", N the whole seconds left, rounded up.
  static std::string CountdownText(double remainingSeconds);

  // The close button's action.
  void Close();
  double remainingSeconds() const;
  AdKind kind() const { return kind_; }

 protected:
  void Update() override;

 private:
  void Finish(bool watchedToEnd);

  AdKind kind_ = AdKind::Interstitial;
  double endsAt_ = 0;
  std::function<void(bool)> closed_;
  bool finished_ = false;
  engine::Ref<engine::Text> countdown_;
};

}  // namespace services
