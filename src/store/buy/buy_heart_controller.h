#pragma once

#include "platform/engine/entity.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "screens/popups/ui_popup.h"

// The buy-lives popup ("Prefabs/UI/Map/UIBuyHeart"): lives for gems, or a
// life for a watched video. Short of gems it opens the not-enough-gems popup
// and stays.
class BuyHeartController : public UIPopup {
 public:
  engine::Ref<engine::Button> btnBuy;
  engine::Ref<engine::Button> btnWatch;
  engine::Ref<engine::Text> txtCost;

  JSON_FIELDS_BEGIN(BuyHeartController)
  JSON_BASE(UIPopup)
  JSON_FIELD(btnBuy)
  JSON_FIELD(btnWatch)
  JSON_FIELD(txtCost)
  JSON_FIELDS_END

  void OnShow() override;
  void InitEvents() override;
  void OnClickBtnBuy();
  void OnClickBtnWatch();
};
