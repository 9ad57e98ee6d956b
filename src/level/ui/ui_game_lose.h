#pragma once

#include "level/data/level_data.h"
#include "platform/engine/entity.h"
#include "platform/engine/object.h"
#include "platform/json/record.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "screens/popups/ui_popup.h"

namespace GamePlay {

// The lose popup: the reason and the score against the goal; retry in place
// (while a life is left, else the buy-lives popup), the upgrade screen above
// it, or the close button back to the map.
class UIGameLose : public UIPopup {
 public:
  engine::Ref<engine::Button> btnPlay;
  engine::Ref<engine::Button> btnUpgrade;
  engine::Ref<engine::Object> groupCondition;  // shows a forbidden miss that ended the level
  engine::Ref<engine::Image> iconGoal;
  engine::Ref<engine::Image> iconCondition;
  engine::Ref<engine::Text> txtGoal;  // score / goal

  JSON_FIELDS_BEGIN(UIGameLose)
  JSON_BASE(UIPopup)
  JSON_FIELD(btnPlay)
  JSON_FIELD(btnUpgrade)
  JSON_FIELD(groupCondition)
  JSON_FIELD(iconGoal)
  JSON_FIELD(iconCondition)
  JSON_FIELD(txtGoal)
  JSON_FIELDS_END

  LevelData currentLevel;

  void SetCondition();
  void SetGoalLevel();
  // The loss's result event ("L" and "GameLose"), once per popup; an error while sending is logged.
  void TrackEvent();
  void OnClickBtnPlay();
  void OnClickBtnUpgrade();
  void OnClickBtnClose() override;

 protected:
  void OnEnable() override;
  void InitEvents() override;

 private:
  bool tracked_ = false;
  bool leaving_ = false;
};

}  // namespace GamePlay
