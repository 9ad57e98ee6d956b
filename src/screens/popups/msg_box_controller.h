#pragma once

#include "screens/popups/msg_box_base.h"

// The plain message box.
class MsgBoxController : public MsgBoxBase {
 public:
  JSON_FIELDS_BEGIN(MsgBoxController)
  JSON_BASE(MsgBoxBase)
  JSON_FIELDS_END
};
