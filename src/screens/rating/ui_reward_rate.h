#pragma once

#include "foundation/rewards/game_reward_item.h"
#include "platform/engine/entity.h"
#include "platform/json/record.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "screens/popups/ui_popup.h"

// The rating reward: gems once, for the player who has not claimed them
// yet. The claim pays at the first tap and closes the popup 1.5 s later.
class UIRewardRate : public UIPopup {
 public:
  engine::Ref<engine::Button> btnClaim;
  engine::Ref<engine::Text> txtNumGem;

  JSON_FIELDS_BEGIN(UIRewardRate)
  JSON_BASE(UIPopup)
  JSON_FIELD(btnClaim)
  JSON_FIELD(txtNumGem)
  JSON_FIELDS_END

  GameRewardItem rewardData;
  bool isClaim = false;

  // Accepted once; later taps do nothing.
  void OnClickBtnClaim();

 protected:
  void OnEnable() override;
};
