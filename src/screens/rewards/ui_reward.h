#pragma once

#include "screens/popups/ui_popup.h"

// Tells the player that a watched video earned a gem; the gem was credited
// silently before, so closing announces the gem change.
class UIReward : public UIPopup {
 public:
  JSON_FIELDS_BEGIN(UIReward)
  JSON_BASE(UIPopup)
  JSON_FIELDS_END

  void OnHideAnimation() override;
};
