#pragma once

#include <functional>

#include "platform/tween/tween.h"
#include "platform/ui/image.h"
#include "screens/popups/ui_popup.h"

// The busy indicator: a spinner whose fill runs from empty to full once a
// second, closed by its own timer or by UIUtils::HideLoadIndicator.
class LoadingIndicatorController : public UIPopup {
 public:
  engine::Ref<engine::Image> imgProgress;
  float timeElapsed = 0;  // seconds within the current fill cycle

  JSON_FIELDS_BEGIN(LoadingIndicatorController)
  JSON_BASE(UIPopup)
  JSON_FIELD(imgProgress)
  JSON_FIELDS_END

  // After `time` seconds of real time: `onHide` when given, then the hide
  // animation. The timer belongs to this indicator and ends with it.
  void Init(double time, std::function<void()> onHide);
  using UIPopup::Init;

 protected:
  void Update() override;

 private:
  engine::Tween timer_;
};
