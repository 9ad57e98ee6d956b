/*
 * Offers a plain claim or one doubled by a rewarded video and reports the choice through the
 * callbacks given to InitData. The doubled route runs from the button through the video to
 * ShowReward, the plain one from either way of closing to PlainClaim. Both test and set isClaim,
 * which shuts out a second claim. UIReward's closing step, which announces a gem change, is
 * defined here too.
 */
#include "screens/rewards/ui_double_reward.h"

#include "foundation/events/app_events.h"
#include "foundation/events/event_manager.h"
#include "map/achievements/achievement_manager.h"
#include "online/analytics/firebase_controller.h"
#include "platform/templates/component_registry.h"
#include "screens/rewards/ui_reward.h"
#include "screens/tips/tip_text.h"
#include "store/ads/all_ads_manager.h"

ENGINE_REGISTER_COMPONENT(UIDoubleReward);
ENGINE_REGISTER_COMPONENT(UIReward);

// Does not reset isClaim, so a popup that has been claimed stays claimed.
void UIDoubleReward::InitData(std::function<void()> x2, std::function<void()> noX2, std::string tracking) {
  onX2 = std::move(x2);
  onNoX2 = std::move(noX2);
  trackingFunction = std::move(tracking);
}

void UIDoubleReward::OnEnable() {
  if (engine::Button* b = btnX2.get()) {
    engine::Action<> click(this, &UIDoubleReward::OnClickBtnX2);
    // Removed first so that enabling the popup again does not leave two listeners and ask for two
    // videos per click.
    b->onClick.RemoveListener(click);
    b->onClick.AddListener(click);
  }
}

void UIDoubleReward::OnClickBtnX2() {
  // Asking for a video does not set isClaim, so the popup can still be closed with a plain claim
  // before the video's answer arrives.
  if (isClaim) return;
  engine::Ref<UIDoubleReward> self = this;
  ExternalModules::AllAdsManager::Instance()->ShowRewardedVideo(
      [self](bool rewarded) {
        UIDoubleReward* popup = self.get();
        // A claim that already started (plain or doubled) is the only one.
        if (!rewarded || !popup || popup->isClaim || popup->isClosed()) return;
        // Set before the coroutine, which waits for the end of the frame; a close click in between
        // would otherwise claim too.
        popup->isClaim = true;
        popup->StartCoroutine(popup->ShowReward());
      },
      trackingFunction,
      [self](bool canShow) {
        UIDoubleReward* popup = self.get();
        if (canShow || !popup || !popup->btnX2) return;
        TipText::Create(popup->btnX2->transform(), TipDirection::Up, "no_video_available", nullptr, nullptr,
                        std::nullopt, -1, -1, 0, 0, true);
      });
}

engine::Routine UIDoubleReward::ShowReward() {
  co_await engine::EndOfFrame{};
  if (onX2) onX2();
  AchievementManager::CountWatchAds();
  OnHideAnimation();
}

void UIDoubleReward::OnClickBtnClose() { PlainClaim(); }

void UIDoubleReward::OnClickBtnOutSide() { PlainClaim(); }

void UIDoubleReward::PlainClaim() {
  if (isClaim) return;
  isClaim = true;
  OnHideAnimation();
  if (onNoX2) onNoX2();
  // A trackingFunction of "Gift" sends "GiftCancel".
  FirebaseController::Instance()->TrackEvent(trackingFunction + "Cancel");
}

void UIReward::OnHideAnimation() {
  if (isHiding()) return;  // one close, one announcement
  UIPopup::OnHideAnimation();
  EventManager::Fire(GemChangeEvent{});
}
