/*
 * Shows the terms of a coins-for-gems exchange and runs the caller's confirmation if the player
 * agrees. Init fills in the amounts and stores the callback, which OnClickBtnBuy uses up before it
 * closes the popup.
 */
#include "map/upgrade/upgrade_convert_controller.h"

#include <string>

#include "platform/templates/component_registry.h"
#include "screens/resources/common_resources.h"

ENGINE_REGISTER_COMPONENT(UpgradeConvertController);

namespace {

void SetText(const engine::Ref<engine::Text>& label, int value) {
  if (engine::Text* t = label.get()) t->text = std::to_string(value);
}

}  // namespace

void UpgradeConvertController::InitEvents() {
  if (engine::Button* b = btnBuy.get())
    b->onClick.AddListener(engine::Action<>(this, &UpgradeConvertController::OnClickBtnBuy));
}

void UpgradeConvertController::Init(int coinNeed, int gemConvert, int coinConvert, std::function<void()> callBack,
                                    int hotelId) {
  SetText(txtCoinYouNeed, coinNeed);
  SetText(txtCoin, coinConvert);
  SetText(txtGem, gemConvert);
  std::shared_ptr<const engine::Sprite> coin = CommonResources::LoadIconCoin(hotelId);
  for (const engine::Ref<engine::Image>* icon : {&imgCoin, &imgCoin2, &imgCoin3})
    if (engine::Image* image = icon->get(); image && coin) {
      image->sprite = coin;
      image->color = {1, 1, 1, image->color.a};
    }
  onBuyCallBack = std::move(callBack);
}

void UpgradeConvertController::OnClickBtnBuy() {
  if (isHiding()) return;  // one purchase per popup
  // Taken out of the field before the call, so nothing the callback sets off can run it again.
  std::function<void()> buy = std::move(onBuyCallBack);
  onBuyCallBack = nullptr;
  if (buy) buy();
  OnHideAnimation();
}
