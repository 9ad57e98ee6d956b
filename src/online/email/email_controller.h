#pragma once

#include <memory>
#include <vector>

#include "online/email/email_data.h"
#include "platform/engine/entity.h"
#include "platform/json/record.h"
#include "platform/ui/scroll_rect.h"
#include "screens/popups/ui_popup.h"

class EmailItem;
class EmailDetailController;

// The mailbox popup: the player's mails in a list (force-set mails that need
// no confirmation are never listed) and the selected one in the detail pane.
// It lists the mails afresh each time it opens.
class EmailController : public UIPopup {
 public:
  engine::Ref<EmailDetailController> emailDetail;
  engine::Ref<engine::ScrollRect> scrollEmail;
  engine::Ref<EmailItem> emailItem;  // the row template, kept hidden

  JSON_FIELDS_BEGIN(EmailController)
  JSON_BASE(UIPopup)
  JSON_FIELD(emailDetail)
  JSON_FIELD(scrollEmail)
  JSON_FIELD(emailItem)
  JSON_FIELDS_END

  std::vector<engine::Ref<EmailItem>> emailItems;

  void OnShow() override;
  // Asks the server for the mails (behind the busy overlay).
  void Init();
  void InitScrollView(const std::vector<EmailData>& mails);
  EmailItem* CreateEmailItem();
  void OnSelect(EmailItem* row);
};
