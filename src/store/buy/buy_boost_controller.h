#pragma once

#include <optional>

#include "foundation/currency/boost_type.h"
#include "foundation/tables/table_booster.h"
#include "platform/engine/entity.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "screens/popups/ui_popup.h"

// The buy-booster popup ("Prefabs/UI/Map/UIBuyBoost"): one package of a
// booster for gems, the gems in the top bar above it. Short of gems it opens
// the not-enough-gems popup with the full price and stays.
class BuyBoostController : public UIPopup {
 public:
  engine::Ref<engine::Text> txtTitle;
  engine::Ref<engine::Button> btnBuy;
  engine::Ref<engine::Image> imgIcon;
  engine::Ref<engine::Text> txtQuantity;
  engine::Ref<engine::Text> txtDes;
  engine::Ref<engine::Text> txtPrice;

  JSON_FIELDS_BEGIN(BuyBoostController)
  JSON_BASE(UIPopup)
  JSON_FIELD(txtTitle)
  JSON_FIELD(btnBuy)
  JSON_FIELD(imgIcon)
  JSON_FIELD(txtQuantity)
  JSON_FIELD(txtDes)
  JSON_FIELD(txtPrice)
  JSON_FIELDS_END

  std::optional<BoostData> boostData;  // none: the popup stays unfilled and sells nothing
  BoostType boostType = BoostType::SuperStaff;

  using UIPopup::Init;
  void Init(BoostType type);

  void OnShow() override;
  void InitEvents() override;
  void OnClickBtnBuy();
  void OnClickBtnClose() override;
  void OnClickBtnOutSide() override;
};
