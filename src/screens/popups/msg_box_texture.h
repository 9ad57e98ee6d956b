#pragma once

#include "platform/ui/image.h"
#include "screens/popups/msg_box_base.h"

// A message box with a picture and a title label of its own.
class MsgBoxTexture : public MsgBoxBase {
 public:
  engine::Ref<engine::Image> imgIcon;
  engine::Ref<engine::Text> txtTitle;  // the picture kind's own title label

  JSON_FIELDS_BEGIN(MsgBoxTexture)
  JSON_BASE(MsgBoxBase)
  JSON_FIELD(imgIcon)
  JSON_FIELD_AS("txtTitleTexture", txtTitle)
  JSON_FIELDS_END

  void SetData(const std::optional<MessageBoxData>& messageBoxData) override;
};
