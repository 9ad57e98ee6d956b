/*
 * Fills one mail row from its EmailData and switches the row between its selected and unselected
 * look. Init only stores the mail and the controller, so UpdateUI has to follow it before the
 * labels and icon show that mail. A click reaches Select through the listener added in Start, and
 * Select hands the row to the controller's OnSelect.
 */
#include "online/email/email_item.h"

#include "online/email/email_controller.h"
#include "platform/templates/component_registry.h"
#include "platform/tween/tweens.h"
#include "platform/ui/rect_transform.h"

ENGINE_REGISTER_COMPONENT(EmailItem);

void EmailItem::Start() {
  if (engine::Button* b = btnSelect.get()) b->onClick.AddListener(engine::Action<>(this, &EmailItem::Select));
}

void EmailItem::Init(std::shared_ptr<EmailData> mail, EmailController* owner) {
  emailData = std::move(mail);
  controller = engine::Ref<EmailController>(owner);
}

void EmailItem::UpdateUI() {
  if (!emailData) return;
  // A label that is not wired up is skipped, so a row layout may leave some of them out.
  auto set = [](const engine::Ref<engine::Text>& label, const std::string& text) {
    if (engine::Text* t = label.get()) t->text = text;
  };
  set(txtSender, emailData->sent_by);
  set(txtSender2, emailData->sent_by);
  set(txtTitle, emailData->title);
  set(txtTime, emailData->time_send);
  set(txtTime2, emailData->time_send);
  if (engine::Image* icon = imgIcon.get()) icon->sprite = GetEmailSprite(emailData->type());
}

std::shared_ptr<const engine::Sprite> EmailItem::GetEmailSprite(EMAIL_TYPE type) const {
  switch (type) {
    case EMAIL_TYPE::GIFT:
      return emailGift;
    case EMAIL_TYPE::IMPORTANT:
      return emailImportant;
    case EMAIL_TYPE::FORCESET:
      return emailForset;
    // FORCESET_NO_CONFIRM has no case of its own and gets the normal icon too.
    default:
      return emailNormal;
  }
}

void EmailItem::Select() {
  if (engine::Object* o = imgSelect.get()) o->SetActive(true);
  if (engine::Object* o = imgUnSelect.get()) o->SetActive(false);
  if (EmailController* c = controller.get()) c->OnSelect(this);
  // Only x slides; y is read back from the row, so its place in the list is kept.
  if (engine::Object* r = root.get())
    if (auto* rect = r->rectTransform()) engine::Tweens::AnchorPos(r, {selectPosX, rect->anchoredPosition().y}, 0.5);
}

void EmailItem::UnSelect() {
  if (engine::Object* o = imgSelect.get()) o->SetActive(false);
  if (engine::Object* o = imgUnSelect.get()) o->SetActive(true);
  if (engine::Object* r = root.get()) {
    // A slide started by Select may still be running; without the kill it would go on moving the
    // row after the position is set below.
    engine::Tweens::Kill(r);
    if (auto* rect = r->rectTransform()) rect->set_anchoredPosition({unSelectPosX, rect->anchoredPosition().y});
  }
}
