#pragma once

#include <string>

#include "platform/engine/entity.h"
#include "platform/json/record.h"
#include "platform/ui/button.h"
#include "screens/popups/ui_popup.h"
#include "screens/settings/support_mail.h"

// The rate popup: rate opens the game's store page and ends the automatic
// prompts; later opens a feedback mail to support. Closing it stores nothing.
class UIRate : public UIPopup {
 public:
  engine::Ref<engine::Button> btnRate;
  engine::Ref<engine::Button> btnLater;

  JSON_FIELDS_BEGIN(UIRate)
  JSON_BASE(UIPopup)
  JSON_FIELD(btnRate)
  JSON_FIELD(btnLater)
  JSON_FIELDS_END

  // Each acts once: a second tap while the popup leaves does nothing.
  void OnClickBtnRate();
  void OnClickBtnLater();

  static std::string FeedbackSubject();
  static std::string FeedbackBody(const SupportMail::PlayerFacts& facts);

 protected:
  void OnEnable() override;
};
