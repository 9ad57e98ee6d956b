#pragma once

#include <vector>

#include "foundation/rewards/game_reward_item.h"
#include "platform/engine/entity.h"
#include "platform/engine/object.h"
#include "platform/engine/routine.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "screens/popups/ui_popup.h"
#include "screens/rewards/reward_views.h"

// What the starter-pack and seasonal-offer popups share: the pack's sale,
// rewards and price, a countdown of the offer's time left, a buy button and
// the price label refreshed when the catalogue's prices change. Closing by
// the close button or a tap outside runs AfterClose (the map's button).
class OfferPopup : public UIPopup {
 public:
  engine::Ref<engine::Button> btnBuy;
  engine::Ref<engine::Text> txtSale;
  engine::Ref<engine::Text> txtPrice;
  engine::Ref<engine::Text> txtTitle;
  engine::Ref<engine::Text> txtTimer;
  engine::Ref<engine::Object> timerRoot;
  engine::Ref<engine::Object> rewardRoot;
  engine::Ref<RewardItem> rewardItem;  // template of a reward

  JSON_FIELDS_BEGIN(OfferPopup)
  JSON_BASE(UIPopup)
  JSON_FIELD(btnBuy)
  JSON_FIELD(txtSale)
  JSON_FIELD(txtPrice)
  JSON_FIELD(txtTitle)
  JSON_FIELD(txtTimer)
  JSON_FIELD(timerRoot)
  JSON_FIELD(rewardRoot)
  JSON_FIELD(rewardItem)
  JSON_FIELDS_END

  virtual void UpdatePrice() = 0;
  virtual void OnClickBtnBuy() = 0;
  void OnClickBtnClose() override;
  void OnClickBtnOutSide() override;
  void InitEvents() override;

 protected:
  void OnDestroy() override;
  // Seconds left of the offer.
  virtual int SecondsLeft() = 0;
  virtual void AfterClose() = 0;
  // One reward view per reward under `rewardRoot`.
  void ShowRewards(const std::vector<GameRewardItem>& rewards);
  // Hidden when no time is left; else shown and redrawn every second (real
  // time) until none is left.
  void StartCountdown();

 private:
  void Tick();
  void StopCountdown();
  void RefreshPrice() { UpdatePrice(); }
  void ClickBuy() { OnClickBtnBuy(); }

  engine::RoutineHandle countdown_;
  bool subscribed_ = false;
};
