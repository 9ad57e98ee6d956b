#pragma once

#include "platform/engine/entity.h"
#include "platform/json/record.h"
#include "platform/ui/button.h"
#include "screens/popups/ui_popup.h"

namespace GamePlay {

// The quit confirmation of the pause popup: leaving the level costs a life.
// Yes resets the level and loads the map; No goes back to the pause popup.
// Either answers once.
class UILoseHeart : public UIPopup {
 public:
  engine::Ref<engine::Button> btnYes;
  engine::Ref<engine::Button> btnNo;

  JSON_FIELDS_BEGIN(UILoseHeart)
  JSON_BASE(UIPopup)
  JSON_FIELD(btnYes)
  JSON_FIELD(btnNo)
  JSON_FIELDS_END

  void OnClickBtnYes();
  void OnClickBtnNo();
  // The quit's result event ("B" and "BackMap"); an error while sending is logged.
  void TrackEvent();

 protected:
  void Start() override;

 private:
  bool answered_ = false;
};

}  // namespace GamePlay
