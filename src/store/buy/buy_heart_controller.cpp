/*
 * Gives lives for gems or for a rewarded video and then hides the popup. The buy path is settled
 * within the click; the watch path ends in a callback that receives the video's result. The cost
 * and the numbers of lives are read from the global table at each use, so the popup keeps no copy
 * of them.
 */
#include "store/buy/buy_heart_controller.h"

#include "foundation/currency/currency_manager.h"
#include "foundation/lives/heart_manager.h"
#include "foundation/tables/current_table_global.h"
#include "foundation/utils/game_utils_misc.h"
#include "map/achievements/achievement_manager.h"
#include "platform/templates/component_registry.h"
#include "screens/ui_utils/ui_utils_msg_box.h"
#include "screens/ui_utils/ui_utils_openers.h"
#include "store/ads/all_ads_manager.h"

ENGINE_REGISTER_COMPONENT(BuyHeartController);

void BuyHeartController::OnShow() {
  UIPopup::OnShow();
  if (engine::Text* t = txtCost.get()) t->text = std::to_string(CurrentTableGlobal().heartCost);
}

void BuyHeartController::InitEvents() {
  if (engine::Button* b = btnBuy.get())
    b->onClick.AddListener(engine::Action<>(this, &BuyHeartController::OnClickBtnBuy));
  if (engine::Button* b = btnWatch.get())
    b->onClick.AddListener(engine::Action<>(this, &BuyHeartController::OnClickBtnWatch));
}

void BuyHeartController::OnClickBtnBuy() {
  if (isHiding()) return;
  const int cost = CurrentTableGlobal().heartCost;
  // Exactly the cost is enough. The value checked here is also the one charged below.
  if (CurrencyManager::GetGem() < cost) {
    UIUtils::OpenSmallIAP(cost);
    return;
  }
  HeartManager::AddHeart(CurrentTableGlobal().heartBuyNum);
  CurrencyManager::CostGem(cost);
  OnHideAnimation();
}

void BuyHeartController::OnClickBtnWatch() {
  if (isHiding()) return;
  if (!GameUtils::HasInternet()) {
    UIUtils::NoInternetConnection();
    return;
  }
  ExternalModules::AllAdsManager::Instance()->ShowRewardedVideo(
      [self = engine::Ref<BuyHeartController>(this)](bool rewarded) {
        // A video that ends without a reward changes nothing, and the popup stays for another try.
        if (!rewarded) return;
        HeartManager::AddHeart(CurrentTableGlobal().heartRewardVideoNum);
        // The popup is reached through a Ref, as it may be gone when the video ends; the lives and
        // the achievement count are given either way.
        if (BuyHeartController* popup = self.get()) popup->OnHideAnimation();
        AchievementManager::CountWatchAds();
      },
      "HEART_WATCH", nullptr);
}
