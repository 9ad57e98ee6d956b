#pragma once

#include <functional>

#include "platform/engine/entity.h"
#include "platform/json/record.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "screens/popups/ui_popup.h"

// The coins-for-gems confirmation ("Prefabs/UI/Upgrade/UIUpgradeConvert"):
// the coins missing, the coins that will be spent and the gems asked. Buy
// runs the confirmation once and closes; close and backdrop buy nothing.
class UpgradeConvertController : public UIPopup {
 public:
  engine::Ref<engine::Button> btnBuy;
  engine::Ref<engine::Text> txtCoinYouNeed;
  engine::Ref<engine::Text> txtCoin;
  engine::Ref<engine::Text> txtGem;
  engine::Ref<engine::Image> imgCoin;
  engine::Ref<engine::Image> imgCoin2;
  engine::Ref<engine::Image> imgCoin3;

  JSON_FIELDS_BEGIN(UpgradeConvertController)
  JSON_BASE(UIPopup)
  JSON_FIELD(btnBuy)
  JSON_FIELD(txtCoinYouNeed)
  JSON_FIELD(txtCoin)
  JSON_FIELD(txtGem)
  JSON_FIELD(imgCoin)
  JSON_FIELD(imgCoin2)
  JSON_FIELD(imgCoin3)
  JSON_FIELDS_END

  std::function<void()> onBuyCallBack;

  // The coin icons are those of `hotelId`.
  void Init(int coinNeed, int gemConvert, int coinConvert, std::function<void()> callBack, int hotelId);
  void OnClickBtnBuy();
  void InitEvents() override;
};
