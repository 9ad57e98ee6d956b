/*
 * Shows the reward set in the global table, pays it on the first claim and then closes the popup
 * after a delay. The isClaim flag blocks repeated taps on this popup, while the mark stored
 * through UISupport stops the reward from being offered again later.
 */
#include "screens/rating/ui_reward_rate.h"

#include "foundation/analytics/analytics_value.h"
#include "foundation/tables/table_manager.h"
#include "foundation/utils/game_utils_rewards.h"
#include "online/analytics/game_analytics.h"
#include "platform/templates/component_registry.h"
#include "platform/tween/tweens.h"
#include "screens/rating/ui_support.h"
#include "screens/rewards/effect_util.h"

ENGINE_REGISTER_COMPONENT(UIRewardRate);

void UIRewardRate::OnEnable() {
  if (engine::Button* b = btnClaim.get()) {
    b->onClick.RemoveAllListeners();
    b->onClick.AddListener(engine::Action<>(this, &UIRewardRate::OnClickBtnClaim));
  }
  // Without the table, rewardData keeps the value it has, and the label shows that number.
  if (const auto& global = TableManager::Instance()->tableGlobal) rewardData = global->rewardRate;
  if (engine::Text* t = txtNumGem.get()) t->text = std::to_string(rewardData.number);
}

void UIRewardRate::OnClickBtnClaim() {
  if (isClaim) return;
  // Raised before paying, because the button can still be tapped during the 1.5 s wait.
  isClaim = true;
  if (engine::Text* t = txtNumGem.get()) EffectUtil::CreatRewardFlySimple(rewardData, t->transform(), t->transform());
  AnalyticsParams params{{"change_type", "RATE"}, {"location", "Map"}};
  GameUtils::SaveGameRewardItem(rewardData, true, &params);
  // Owned by the popup: it dies with it and never closes a later one.
  engine::Tweens::DelayedCall(
      this, 1.5,
      [self = engine::Ref<UIRewardRate>(this)] {
        if (UIRewardRate* popup = self.get()) popup->OnHideAnimation();
      },
      true);
  // Stored at once, not when the popup closes, so leaving during the wait does not bring the offer
  // back.
  UISupport::SetKeyClaimRate();
  GameAnalytics::TrackEvent("ClaimRate");
}
