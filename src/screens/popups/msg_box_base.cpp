/*
 * Fills a message box from the popup's argument record and turns its button taps into the caller's
 * actions. OnShow runs the base show step and passes the record through OnShowMsgBox to the
 * virtual SetData, which writes the texts, picks the visible buttons and adds listeners. Yes, no
 * and a replaced close run their action and then the usual hide, while a backdrop tap starts the
 * hide first. The copy kept in msgBoxData is what the tap handlers read later.
 */
#include "screens/popups/msg_box_base.h"

#include "platform/templates/component_registry.h"
#include "screens/localization/i18n_extension.h"
#include "screens/popups/msg_box_controller.h"
#include "screens/popups/msg_box_texture.h"

ENGINE_REGISTER_COMPONENT(MsgBoxController);
ENGINE_REGISTER_COMPONENT(MsgBoxTexture);

namespace {

void Show(const engine::Ref<engine::Button>& button, bool shown) {
  if (engine::Button* b = button.get()) b->gameObject()->SetActive(shown);
}

}  // namespace

void MsgBoxBase::OnShow() {
  // The base step must come first: it puts the canvas on "UILayer" with the next order, which
  // would overwrite the "UITop" setting that SetData makes.
  UIPopup::OnShow();
  OnShowMsgBox();
}

void MsgBoxBase::OnShowMsgBox() {
  const MessageBoxData* data = ArgsAs<MessageBoxData>();
  // An absent argument or one of another type becomes nullopt, and SetData then leaves the
  // template's texts and buttons as they are.
  SetData(data ? std::optional<MessageBoxData>(*data) : std::nullopt);
}

void MsgBoxBase::SetData(const std::optional<MessageBoxData>& messageBoxData) {
  msgBoxData = messageBoxData;
  if (!msgBoxData) return;
  const MessageBoxData& data = *msgBoxData;
  I18nManager* i18n = I18nManager::Instance();
  i18n->SetLabelTerm(txtMessage.get(), data.message, data.msgI18n_params);
  i18n->SetLabelTerm(txtYes.get(), data.yesText);
  i18n->SetLabelTerm(txtNo.get(), data.noText);
  i18n->SetLabelTerm(txtTitle.get(), data.title);

  Show(btnYes, !data.yesText.empty());
  Show(btnNo, !data.noText.empty());
  Show(btnClose, !data.hideCloseBtn);
  if (engine::Button* b = btnOutSide.get()) b->interactable = !data.hideOutSideBtn;

  if (engine::Button* b = btnNo.get()) b->onClick.AddListener(engine::Action<>(this, &MsgBoxBase::ClickNo));
  if (engine::Button* b = btnYes.get()) b->onClick.AddListener(engine::Action<>(this, &MsgBoxBase::ClickYes));
  if (engine::Button* b = btnClose.get(); b && data.chooseClose) {
    b->onClick.RemoveAllListeners();
    b->onClick.AddListener(engine::Action<>(this, &MsgBoxBase::ClickReplacedClose));
    // The first-frame step comes after this; without this it would add the
    // plain close as well and the box would hide twice.
    bindCloseButton = false;
  }
  if (data.revertBtn)
    if (engine::Button* b = btnYes.get()) b->gameObject()->SetAsLastSibling();
  if (data.uiTopLayer)
    if (engine::Canvas* c = canvas.get()) {
      c->overrideSorting = true;
      c->sortingLayerName = "UITop";
      c->sortingOrder = 200;
    }
}

void MsgBoxBase::OnClickBtnOutSide() {
  // Tested before the base call, because that call itself sets the hiding flag.
  if (isHiding()) return;  // a closing box runs its outside action once
  UIPopup::OnClickBtnOutSide();
  if (msgBoxData && msgBoxData->chooseOutside) msgBoxData->chooseOutside();
}

// A closing box ignores its buttons, so no action runs twice.
void MsgBoxBase::ClickYes() {
  if (isHiding()) return;
  // The box is still in the popup table here. If the action opens another box under the same key,
  // that one takes the entry, and the close below removes only this box.
  if (msgBoxData && msgBoxData->chooseYes) msgBoxData->chooseYes();
  OnClickBtnClose();
}

void MsgBoxBase::ClickNo() {
  if (isHiding()) return;
  if (msgBoxData && msgBoxData->chooseNo) msgBoxData->chooseNo();
  OnClickBtnClose();
}

void MsgBoxBase::ClickReplacedClose() {
  if (isHiding()) return;
  if (msgBoxData && msgBoxData->chooseClose) msgBoxData->chooseClose();
  OnClickBtnClose();
}

void MsgBoxTexture::SetData(const std::optional<MessageBoxData>& messageBoxData) {
  // The base call stores msgBoxData, which the rest of this method reads.
  MsgBoxBase::SetData(messageBoxData);
  if (!msgBoxData) return;
  if (engine::Image* icon = imgIcon.get()) {
    icon->sprite = msgBoxData->spriteIcon;
    icon->preserveAspect = true;
  }
  // This txtTitle is the class's own member and hides the base one, which the base SetData has
  // already filled.
  I18nExtension::SetTextI18n(txtTitle.get(), msgBoxData->title);
}
