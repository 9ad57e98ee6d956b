#pragma once

#include <vector>

#include "foundation/tables/table_second_chance.h"
#include "platform/engine/entity.h"
#include "platform/engine/object.h"
#include "platform/json/record.h"
#include "platform/tween/tween.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "screens/popups/ui_popup.h"
#include "screens/rewards/reward_views.h"

namespace GamePlay {

// The second-chance offer of a level about to be lost: a pack of help for
// gems, at a price that grows with each offer of the level. Buying pays once
// and lets the level go on with the pack; closing loses the level. The
// level stays paused while it is open.
class UISecondChance : public UIPopup {
 public:
  engine::Ref<engine::Image> iconFail;
  engine::Ref<engine::Text> txtContentFail;
  engine::Ref<engine::Text> txtPrice;
  engine::Ref<engine::Text> txtContentReward;
  engine::Ref<engine::Text> txtTitle;
  engine::Ref<engine::Button> btnBuy;
  engine::Ref<engine::Button> btnOpenPopup;
  engine::Ref<engine::Object> panelPopup;               // the offer panel, hidden at first
  std::vector<engine::Ref<RewardItem>> listRewardItem;  // one view per reward kind, hidden at first

  JSON_FIELDS_BEGIN(UISecondChance)
  JSON_BASE(UIPopup)
  JSON_FIELD(iconFail)
  JSON_FIELD(txtContentFail)
  JSON_FIELD(txtPrice)
  JSON_FIELD(txtContentReward)
  JSON_FIELD(txtTitle)
  JSON_FIELD(btnBuy)
  JSON_FIELD(btnOpenPopup)
  JSON_FIELD(panelPopup)
  JSON_FIELD(listRewardItem)
  JSON_FIELDS_END

  RewardPackData packData;
  int numGemNeeded = 0;
  engine::Tween tweenAutoShow;  // shows the panel after kAutoShow seconds

  static constexpr double kAutoShow = 2;

  // The pack chosen for this offer; the texts, price, icon and rewards follow
  // the reason the level is ending for (GamePlayManager::previousState).
  void InitData(const RewardPackData& pack);
  void LoadIconFail();
  void LoadRewardItem();
  void DelayAutoShowPanel();
  void OnClickBtnOpenPopup();
  // Too few gems opens the shop and keeps the offer; else pays once and applies the pack.
  void OnClickBtnBuy();
  // Declines: the level is lost.
  void OnClickBtnClose() override;
  void OnShow() override;

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void ApplyPack();
  bool settled_ = false;  // bought or declined
};

}  // namespace GamePlay
