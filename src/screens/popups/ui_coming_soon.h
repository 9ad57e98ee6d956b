#pragma once

#include "platform/ui/button.h"
#include "screens/popups/ui_popup.h"

// Shown when the player has completed the last hotel; OK closes it.
class UIComingSoon : public UIPopup {
 public:
  engine::Ref<engine::Button> btnOk;

  JSON_FIELDS_BEGIN(UIComingSoon)
  JSON_BASE(UIPopup)
  JSON_FIELD(btnOk)
  JSON_FIELDS_END

  void InitEvents() override;

 private:
  void ClickOk() { OnHideAnimation(); }
};
