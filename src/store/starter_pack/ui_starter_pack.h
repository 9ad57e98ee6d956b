#pragma once

#include "foundation/tables/table_starter_pack.h"
#include "platform/engine/entity.h"
#include "platform/engine/object.h"
#include "platform/engine/routine.h"
#include "platform/ui/button.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/text.h"
#include "screens/popups/ui_popup.h"
#include "screens/rewards/reward_views.h"
#include "store/starter_pack/starter_pack_type.h"

// The starter-pack popup ("Prefabs/UI/Map/UIStarterPack"): one hotel's pack
// with its sale, rewards, price and the offer's countdown. It stays open and
// buyable when the time runs out; claiming a bought pack closes it.
class UIStarterPack : public UIPopup {
 public:
  engine::Ref<engine::Button> btnBuy;
  engine::Ref<engine::Text> txtSale;
  engine::Ref<engine::Text> txtPrice;
  engine::Ref<engine::Text> txtTitle;
  engine::Ref<engine::Text> txtTimer;
  engine::Ref<engine::GridLayoutGroup> gridLayout;
  engine::Ref<engine::Object> timerRoot;
  engine::Ref<engine::Object> rewardRoot;
  engine::Ref<RewardItem> rewardItem;  // template of a reward

  JSON_FIELDS_BEGIN(UIStarterPack)
  JSON_BASE(UIPopup)
  JSON_FIELD(btnBuy)
  JSON_FIELD(txtSale)
  JSON_FIELD(txtPrice)
  JSON_FIELD(txtTitle)
  JSON_FIELD(txtTimer)
  JSON_FIELD(gridLayout)
  JSON_FIELD(timerRoot)
  JSON_FIELD(rewardRoot)
  JSON_FIELD(rewardItem)
  JSON_FIELDS_END

  StarterPackData data;
  STARTER_PACK type = STARTER_PACK::NONE;

  using UIPopup::Init;
  // `sale` is the table's; the popup shows the row's own.
  void Init(const StarterPackData& row, STARTER_PACK packType, int sale);
  // The price label again (the catalogue's prices arrived or changed).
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
