/*
 * Runs the common parts of an offer popup: price updates, reward views, the countdown and closing.
 * InitEvents subscribes RefreshPrice to the price event and OnDestroy takes it off again.
 * StartCountdown repeats Tick, which shows SecondsLeft until none are left. Both ways of closing
 * end in AfterClose.
 */
#include "store/offer_popup.h"

#include "foundation/utils/behaviour_extensions.h"
#include "foundation/utils/game_utils_time.h"
#include "platform/templates/templates.h"
#include "screens/ui_utils/ui_utils_helpers.h"
#include "store/iap/iap_manager.h"

void OfferPopup::InitEvents() {
  if (engine::Button* b = btnBuy.get()) b->onClick.AddListener(engine::Action<>(this, &OfferPopup::ClickBuy));
  IAPManager::SubscribeIAPEvent(engine::Action<>(this, &OfferPopup::RefreshPrice));
  subscribed_ = true;
}

void OfferPopup::OnDestroy() {
  UIPopup::OnDestroy();
  // Only a popup that ran InitEvents is subscribed. The Action names the same object and method,
  // so that it matches the one added there.
  if (subscribed_) IAPManager::UnsubscribeIAPEvent(engine::Action<>(this, &OfferPopup::RefreshPrice));
}

void OfferPopup::ShowRewards(const std::vector<GameRewardItem>& rewards) {
  RewardItem* prototype = rewardItem.get();
  engine::Object* parent = rewardRoot.get();
  if (!prototype || !parent) return;
  for (const GameRewardItem& reward : rewards) {
    engine::Object* copy = engine::Instantiate(prototype->gameObject(), parent);
    auto* view = copy ? copy->GetComponent<RewardItem>() : nullptr;
    if (!view) continue;
    UIUtils::Reset(copy->transform());
    // Switched on in case the prototype is kept inactive.
    copy->SetActive(true);
    view->SetData(reward);
    view->SetText(reward);
  }
}

void OfferPopup::StartCountdown() {
  // Without this a second start would leave the first repeat running with its handle overwritten.
  StopCountdown();
  if (SecondsLeft() <= 0) {
    if (engine::Object* o = timerRoot.get()) o->SetActive(false);
    return;
  }
  countdown_ = BehaviourExtensions::InvokeRepeatingSafe(
      this, [this] { Tick(); }, 0, 1);
}

void OfferPopup::Tick() {
  // Asked anew at each tick and not counted down, so a late tick does not shift the time shown.
  const int seconds = SecondsLeft();
  if (seconds > 0) {
    if (engine::Object* o = timerRoot.get()) o->SetActive(true);
    if (engine::Text* t = txtTimer.get()) t->text = GameUtils::GetTimeStringFormat(seconds);
    return;
  }
  if (engine::Object* o = timerRoot.get()) o->SetActive(false);
  StopCountdown();
}

void OfferPopup::StopCountdown() {
  if (countdown_.running() && gameObject()->activeInHierarchy()) StopCoroutine(countdown_);
  // The handle is cleared even when the object is inactive and StopCoroutine is skipped.
  countdown_ = {};
}

void OfferPopup::OnClickBtnClose() {
  if (isHiding()) return;
  UIPopup::OnClickBtnClose();
  AfterClose();
}

void OfferPopup::OnClickBtnOutSide() {
  if (isHiding()) return;
  UIPopup::OnClickBtnOutSide();
  AfterClose();
}
