/*
 * Runs the shop popup from waking to closing: the first copy to wake claims the static reference,
 * and a close hides the cards before the base popup finishes. `closing_` turns true when the cards
 * start to hide and is not reset here, so the close paths do their work once. A purchase goes to
 * IAPManager with a callback that builds the reward box.
 */
#include "store/shop/shop_controller.h"

#include "map/achievements/achievement_manager.h"
#include "platform/core/log.h"
#include "platform/engine/engine.h"
#include "platform/templates/component_registry.h"
#include "platform/ui/rect_transform.h"
#include "screens/top_bar/top_bar_manager.h"
#include "screens/ui_utils/ui_utils_reward_box.h"
#include "store/ads/all_ads_manager.h"
#include "store/iap/iap_manager.h"
#include "store/shop/bundle_controller.h"

ENGINE_REGISTER_COMPONENT(ShopController);

ShopController* ShopController::Instance() {
  // A shop that is being destroyed counts as none, so a new one can register while the old one is
  // still going away.
  ShopController* shop = instance.get().get();
  return shop && !shop->gameObject()->isDestroying() ? shop : nullptr;
}

void ShopController::Awake() {
  if (Instance() && Instance() != this) {
    engine::Destroy(gameObject());
    // Leaving before the assignment below keeps the reference on the first copy, which is how
    // OnShow recognises this one as surplus.
    return;
  }
  UIPopup::Awake();
  instance = engine::Ref<ShopController>(this);
}

void ShopController::Init(bool hideShowMoreBtn) {
  if (BundleController* cards = bundleController.get()) cards->Init(this, hideShowMoreBtn);
}

void ShopController::OnShow() {
  if (Instance() != this) return;  // a second copy, going away
  UIPopup::OnShow();
  if (engine::RectTransform* rect = gameObject()->rectTransform()) {
    rect->set_sizeDelta({0, 0});
    rect->set_anchoredPosition({0, 0});
    rect->set_anchorMin({0, 0});
    rect->set_anchorMax({1, 1});
    rect->set_pivot({0.5f, 0.5f});
  }
  TopBarManager::Instance()->ShowTopBarCoinGem(false, -1);
}

// The cards animate themselves; the popup shows at once.
void ShopController::OnShowAnimation() { SetShowCallBack(); }

// No sound, no scaling, no backdrop fade: the cards go, then the popup.
void ShopController::OnHideAnimation() {
  if (closing_ || isClosed()) return;
  BundleController* cards = bundleController.get();
  if (!cards || !cards->gameObject()->activeInHierarchy()) return;
  closing_ = true;
  // The cards finish later, so the callback keeps a reference and checks it in case the shop has
  // gone by then.
  cards->HideAll([self = engine::Ref<ShopController>(this)] {
    if (ShopController* shop = self.get()) shop->SetHideCallBack();
  });
}

void ShopController::OnClickBtnClose() {
  if (closing_) return;  // one close pops the top bar once
  UIPopup::OnClickBtnClose();
  // `closing_` was false on entry, so true here means the base call reached OnHideAnimation and
  // the cards are hiding. A close that did not start leaves the top bar as it is.
  if (closing_) TopBarManager::Instance()->UpdateTopBarConfig();
}

void ShopController::OnClickBtnOutSide() {
  if (closing_) return;
  UIPopup::OnClickBtnOutSide();
  if (closing_) TopBarManager::Instance()->UpdateTopBarConfig();
}

void ShopController::SetHideCallBack() {
  // A popup that is already closed stops here and does not ask for another interstitial.
  if (isClosed()) return;
  UIPopup::SetHideCallBack();
  ExternalModules::AllAdsManager::Instance()->ShowInterstitial("Shop");
}

void ShopController::BuyProduct(const std::string& productId, const std::vector<GameRewardItem>& rewards, float price,
                                const AnalyticsParams& analytic, const std::string& productCode) {
  // The callback captures copies of the rewards and analytics, because the caller's objects may be
  // gone when the payment completes.
  IAPManager::Instance()->BuyProduct(
      productId,
      [rewards, analytic] {
        engine::Log::Error("OnSuccess");
        UIRewardBoxData box;
        box.rewards = rewards;
        UIUtils::CreatRewardBox(box, analytic);
        AchievementManager::CountPurchase();
      },
      price, productCode);
}
