#pragma once

#include <string>

#include "level/data/level_data.h"
#include "platform/engine/entity.h"
#include "platform/engine/object.h"
#include "platform/json/record.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "screens/popups/ui_popup.h"

namespace GamePlay {

// The goal banner at the start of every level: the goal and the forbidden
// misses slide in, stay 3 s and slide out; its closing starts play. Its
// timers do not follow the level's pause.
class UIGoal : public UIPopup {
 public:
  engine::Ref<engine::Image> iconGoal;
  engine::Ref<engine::Text> txtGoal;
  engine::Ref<engine::Object> groupTrash;
  engine::Ref<engine::Object> groupMissKey;
  engine::Ref<engine::Object> groupMissOrder;

  JSON_FIELDS_BEGIN(UIGoal)
  JSON_BASE(UIPopup)
  JSON_FIELD(iconGoal)
  JSON_FIELD(txtGoal)
  JSON_FIELD(groupTrash)
  JSON_FIELD(groupMissKey)
  JSON_FIELD(groupMissOrder)
  JSON_FIELDS_END

  LevelData currentLevel;

  // The level's goal sentence with the goal value in its place ("" without a goal).
  static std::string GoalSentence(const LevelData& level);
  void SetIconGoal();
  void SetCondition();
  void OnShowAnimation() override;
  void OnHideAnimation() override;

  static constexpr double kSlideIn = 0.8;
  static constexpr double kStay = 3;
  static constexpr double kSlideOut = 0.3;
  static constexpr float kHiddenHeight = 600;

 protected:
  void Start() override;

 private:
  bool slidingOut_ = false;
};

}  // namespace GamePlay
