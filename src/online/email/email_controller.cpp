/*
 * Fills the mailbox popup. Each time it is shown, Init hides the old details and requests the
 * mails; InitScrollView then clones the row template for each listed mail and selects the first
 * row. OnSelect clears the other rows and passes the mail to the detail pane, which shows its
 * empty state when there is nothing to list.
 */
#include "online/email/email_controller.h"

#include "online/api/api_base.h"
#include "online/api/api_extensions.h"
#include "online/api/api_mail_results.h"
#include "online/email/email_detail_controller.h"
#include "online/email/email_item.h"
#include "platform/templates/component_registry.h"
#include "platform/templates/templates.h"
#include "screens/ui_utils/ui_utils_helpers.h"
#include "screens/ui_utils/ui_utils_msg_box.h"

ENGINE_REGISTER_COMPONENT(EmailController);

void EmailController::OnShow() {
  UIPopup::OnShow();
  Init();
}

void EmailController::Init() {
  UIUtils::ShowLoadIndicator(5, nullptr, "");
  if (EmailItem* row = emailItem.get()) row->gameObject()->SetActive(false);
  if (EmailDetailController* detail = emailDetail.get()) detail->HideAll();
  engine::Ref<EmailController> self(this);
  APIHandler::Instance()->SendPost(
      APIGetListEmail(),
      [self](std::shared_ptr<APIResultBase> reply) {
        // The busy overlay is not part of this popup, so it is hidden even if the popup has been
        // destroyed meanwhile.
        UIUtils::HideLoadIndicator("");
        if (!self) return;
        auto result = std::dynamic_pointer_cast<APIGetListEmailResult>(reply);
        if (result && result->IsSucessRequest() && !result->datas.empty())
          self->InitScrollView(result->datas);
        else if (EmailDetailController* detail = self->emailDetail.get())
          detail->NoEmail();
      },
      [self](int64_t, const std::string&) {
        if (!self) return;
        if (EmailDetailController* detail = self->emailDetail.get()) detail->NoEmail();
      });
}

void EmailController::InitScrollView(const std::vector<EmailData>& mails) {
  for (const EmailData& mail : mails) {
    if (mail.type() == EMAIL_TYPE::FORCESET_NO_CONFIRM) continue;
    EmailItem* row = CreateEmailItem();
    if (!row) continue;
    row->Init(std::make_shared<EmailData>(mail), this);
    row->UpdateUI();
    emailItems.emplace_back(row);
  }
  // A reply can be non-empty and still give no rows: two mails of type FORCESET_NO_CONFIRM are
  // both skipped, and the pane shows its empty state.
  if (!emailItems.empty() && emailItems.front())
    emailItems.front()->Select();
  else if (EmailDetailController* detail = emailDetail.get())
    detail->NoEmail();
}

EmailItem* EmailController::CreateEmailItem() {
  EmailItem* prototype = emailItem.get();
  engine::ScrollRect* scroll = scrollEmail.get();
  if (!prototype || !scroll || !scroll->content) return nullptr;
  engine::Object* copy = engine::Instantiate(prototype->gameObject(), scroll->content.get());
  if (!copy) return nullptr;
  UIUtils::Reset(copy->transform());
  // The template is inactive, and so is its copy.
  copy->SetActive(true);
  return copy->GetComponent<EmailItem>();
}

void EmailController::OnSelect(EmailItem* row) {
  if (!row || !row->emailData) return;
  // Rows are compared by mail id as well as by pointer, so another row for the same mail is not
  // unselected.
  for (const engine::Ref<EmailItem>& other : emailItems)
    if (EmailItem* o = other.get(); o && o != row && o->emailData && o->emailData->id != row->emailData->id)
      o->UnSelect();
  if (EmailDetailController* detail = emailDetail.get()) detail->Init(row->emailData, this);
}
