#pragma once

#include <memory>
#include <vector>

#include "foundation/tables/table_achievement.h"
#include "platform/engine/component.h"
#include "platform/engine/entity.h"
#include "platform/engine/object.h"
#include "platform/graphics/sprite.h"
#include "platform/json/record.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "screens/rewards/reward_views.h"

// One row of the achievement list: title, the open step's goal, progress
// and reward, and its claim button (plain or doubled by a video).
class AchievementItem : public engine::Component {
 public:
  std::shared_ptr<const engine::Sprite> bgCompleted;
  std::shared_ptr<const engine::Sprite> bgNormal;
  engine::Ref<engine::Button> btnClaim;
  engine::Ref<engine::Object> groupReward;
  engine::Ref<engine::Object> groupProcess;
  engine::Ref<engine::Object> groupCompleted;
  engine::Ref<engine::Image> imgProcess;  // filled bar
  engine::Ref<engine::Image> imgBg;
  engine::Ref<engine::Text> txtScore;
  engine::Ref<engine::Text> txtTitle;
  engine::Ref<engine::Text> txtContent;
  engine::Ref<engine::Text> txtReward;
  engine::Ref<RewardItem> rewardIcon;                 // the kind of the open step's reward
  std::vector<engine::Ref<engine::Object>> listStar;  // one per step, shown once claimed

  JSON_FIELDS_BEGIN(AchievementItem)
  JSON_FIELD(bgCompleted)
  JSON_FIELD(bgNormal)
  JSON_FIELD(btnClaim)
  JSON_FIELD(groupReward)
  JSON_FIELD(groupProcess)
  JSON_FIELD(groupCompleted)
  JSON_FIELD(imgProcess)
  JSON_FIELD(imgBg)
  JSON_FIELD(txtScore)
  JSON_FIELD(txtTitle)
  JSON_FIELD(txtContent)
  JSON_FIELD(txtReward)
  JSON_FIELD(rewardIcon)
  JSON_FIELD(listStar)
  JSON_FIELDS_END

  AchievementData currentData;
  int currentStep = 0;  // the open step (steps claimed so far)

  // Shows `data` with the player's progress on it.
  void Init(const AchievementData& data);
  // Asks for the plain or the doubled claim of the open step.
  void OnClickBtnClaim();
  // Pays the open step plainly, or twice.
  void ShowReward();
  void ShowRewardX2();

 protected:
  void Awake() override;

 private:
  // Pays `step` of `data` (once, whoever asks again) and, when the row still
  // shows that achievement, lets the reward fly and shows the next step.
  static void Claim(engine::Ref<AchievementItem> row, const AchievementData& data, int step, bool doubled);
};
