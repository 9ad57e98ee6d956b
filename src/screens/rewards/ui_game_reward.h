#pragma once

#include "foundation/analytics/analytics_value.h"
#include "platform/engine/component.h"
#include "platform/engine/entity.h"
#include "platform/engine/object.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/text.h"
#include "screens/rewards/reward_views.h"
#include "screens/rewards/ui_reward_box_data.h"

// The reward box: credits its whole list when it opens (without change
// events), lets the rewards pop out one by one, and at the claim raises the
// five balance events; 1.2 s later it restores the top bar, runs the
// caller's follow-up and goes. Not a popup of the popup table.
class UIGameReward : public engine::Component {
 public:
  engine::Ref<engine::Object> textRoot;
  engine::Ref<engine::Text> txtText1;
  engine::Ref<engine::Text> txtText2;
  engine::Ref<engine::Canvas> canvas;
  engine::Ref<engine::Object> rootObject;  // the visuals hidden at the claim
  engine::Ref<RewardBoxItem> itemTemplate;
  engine::Ref<engine::GridLayoutGroup> grid;
  engine::Ref<engine::Object> root;  // parent of the reward views
  engine::Ref<engine::Button> btnClaim;
  engine::Ref<engine::Object> txtTap;  // the tap hint
  float delayShowPerItem = 0.04f;
  float timeWaitBoxOpen = 2;

  JSON_FIELDS_BEGIN(UIGameReward)
  JSON_FIELD(textRoot)
  JSON_FIELD(txtText1)
  JSON_FIELD(txtText2)
  JSON_FIELD(canvas)
  JSON_FIELD(rootObject)
  JSON_FIELD(itemTemplate)
  JSON_FIELD(grid)
  JSON_FIELD(root)
  JSON_FIELD(btnClaim)
  JSON_FIELD(txtTap)
  JSON_FIELD(delayShowPerItem)
  JSON_FIELD(timeWaitBoxOpen)
  JSON_FIELDS_END

  UIRewardBoxData _data;

  // Fills the box, credits the rewards, sorts the box, pushes the top bar
  // and arms the claim; once, before the box is shown.
  void SetUIData(const UIRewardBoxData& data, AnalyticsParams analytic);
  void UpdateText();
  void InitEvent();
  void OnClickBtnClaim();

 private:
  bool claimBound_ = false;
};
