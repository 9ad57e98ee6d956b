#pragma once

#include "platform/engine/entity.h"
#include "platform/engine/object.h"
#include "platform/engine/routine.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "screens/popups/ui_popup.h"
#include "screens/rewards/reward_views.h"

// The seasonal-offer popup ("Prefabs/UI/Map/UIEasterDay"): the pack's sale,
// rewards, price and the time left of its window.
class UIEasterDayOffer : public UIPopup {
 public:
  engine::Ref<engine::Button> btnBuy;
  engine::Ref<engine::Text> txtSale;
  engine::Ref<engine::Text> txtPrice;
  engine::Ref<engine::Text> txtTitle;  // set in the template
  engine::Ref<engine::Text> txtTimer;
  engine::Ref<engine::Object> timerRoot;
  engine::Ref<engine::Object> rewardRoot;
  engine::Ref<RewardItem> rewardItem;  // template of a reward

  JSON_FIELDS_BEGIN(UIEasterDayOffer)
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

  void OnShow() override;
  using UIPopup::Init;
  // Price, sale, rewards and the countdown from the table.
  void Init();
  void UpdatePrice();
  void OnClickBtnBuy();
  void OnClickBtnClose() override;
  void OnClickBtnOutSide() override;
  void InitEvents() override;

 protected:
  void OnDestroy() override;

 private:
  void Tick();
  void StopCountdown();
  void AfterClose();

  engine::RoutineHandle countdown_;
  bool subscribed_ = false;
};
