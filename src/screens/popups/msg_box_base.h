#pragma once

#include <optional>

#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "screens/popups/message_box_data.h"
#include "screens/popups/ui_popup.h"

// A message box: texts, up to two buttons and their actions from a
// MessageBoxData handed over as the popup's argument.
class MsgBoxBase : public UIPopup {
 public:
  engine::Ref<engine::Button> btnYes;
  engine::Ref<engine::Button> btnNo;
  engine::Ref<engine::Text> txtMessage;
  engine::Ref<engine::Text> txtTitle;
  engine::Ref<engine::Text> txtYes;
  engine::Ref<engine::Text> txtNo;

  JSON_FIELDS_BEGIN(MsgBoxBase)
  JSON_BASE(UIPopup)
  JSON_FIELD(btnYes)
  JSON_FIELD(btnNo)
  JSON_FIELD(txtMessage)
  JSON_FIELD(txtTitle)
  JSON_FIELD(txtYes)
  JSON_FIELD(txtNo)
  JSON_FIELDS_END

  std::optional<MessageBoxData> msgBoxData;

  void OnShow() override;
  void OnClickBtnOutSide() override;
  virtual void OnShowMsgBox();
  virtual void SetData(const std::optional<MessageBoxData>& messageBoxData);

 private:
  void ClickYes();
  void ClickNo();
  void ClickReplacedClose();
};
