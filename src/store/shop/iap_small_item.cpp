/*
 * Sells the pack straight through the IAP manager, without the shop. A click needs a pack and the
 * internet; once paid, the reward box opens with the rewards and tracking data, and the purchase
 * is counted for the achievements.
 */
#include "store/shop/iap_small_item.h"

#include "foundation/utils/game_utils_misc.h"
#include "map/achievements/achievement_manager.h"
#include "online/analytics/game_analytics.h"
#include "platform/core/log.h"
#include "platform/templates/component_registry.h"
#include "screens/ui_utils/ui_utils_msg_box.h"
#include "screens/ui_utils/ui_utils_reward_box.h"
#include "store/iap/iap_manager.h"

ENGINE_REGISTER_COMPONENT(IAPSmallItem);

void IAPSmallItem::OnClickBtnBuy() {
  if (!data) return;
  if (!GameUtils::HasInternet()) {
    UIUtils::NoInternetConnection();
    return;
  }
  // Both values are copied into the success callback, which uses nothing of the card, so it still
  // works if the popup closes before the payment ends.
  const std::string productId = data->productId.value_or("");
  const std::vector<GameRewardItem> rewards = data->rewards.value_or(std::vector<GameRewardItem>{});
  IAPManager::Instance()->BuyProduct(
      productId,
      [productId, rewards] {
        engine::Log::Error("OnSuccess");
        UIRewardBoxData box;
        box.rewards = rewards;
        UIUtils::CreatRewardBox(box, {{GameAnalytics::track_change_type, "BUY_IAP_SMALL"},
                                      {GameAnalytics::track_detail, productId},
                                      {GameAnalytics::track_location, GameAnalytics::GetTrackingLocation()}});
        AchievementManager::CountPurchase();
      },
      data->price, "");
}
