#pragma once

#include "foundation/tables/table_booster.h"
#include "map/level_goal/booster_button.h"
#include "platform/engine/component.h"
#include "platform/engine/entity.h"
#include "platform/json/record.h"
#include "screens/tips/hint_text.h"

// The three booster buttons of the level-goal popup and the unlock hint a
// locked one shows.
class BoosterController : public engine::Component {
 public:
  engine::Ref<BoosterButton> superStaff;
  engine::Ref<BoosterButton> superMachine;
  engine::Ref<BoosterButton> doubleIncome;

  JSON_FIELDS_BEGIN(BoosterController)
  JSON_FIELD(superStaff)
  JSON_FIELD(superMachine)
  JSON_FIELD(doubleIncome)
  JSON_FIELDS_END

  engine::Ref<HintText> hintText;                 // made on demand
  engine::Ref<BoosterButton> currentClickButton;  // whose hint is shown

  // "Booster/unlock_at" over `button`: made at 90 units above it, moved to
  // 80 by the next tap there, hidden by the one after.
  void CreateHintText(BoosterButton* button, const BoostData& data);

 protected:
  void Start() override;
};
