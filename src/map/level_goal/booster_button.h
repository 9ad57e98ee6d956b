#pragma once

#include <string>

#include "foundation/currency/boost_type.h"
#include "foundation/events/app_events.h"
#include "platform/animation/skeleton_graphic.h"
#include "platform/engine/component.h"
#include "platform/engine/entity.h"
#include "platform/engine/object.h"
#include "platform/json/record.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

class BoosterController;

// One booster on the level-goal popup (or on a popup shown during a level):
// its count, its locked face, and choosing it for the level. Nothing is
// spent here: the level-goal popup spends at Play, a popup in a level when
// play continues.
class BoosterButton : public engine::Component {
 public:
  BoostType type = BoostType::SuperStaff;
  std::string idleAnimName;
  std::string useAnimName;
  engine::Ref<engine::Button> btnUse;
  engine::Ref<engine::Button> btnLock;
  engine::Ref<engine::Image> imgUse;
  engine::Ref<engine::Image> imgLock;  // not read
  engine::Ref<engine::Image> imgNormal;
  engine::Ref<engine::Image> imgBoost;  // not read
  engine::Ref<engine::Object> lockRoot;
  engine::Ref<engine::Object> unlockRoot;
  engine::Ref<engine::SkeletonGraphic> skeleton;
  engine::Ref<engine::Text> txtQuantity;
  engine::Ref<engine::Object> quantityRoot;
  engine::Ref<engine::Object> onUseRoot;

  JSON_FIELDS_BEGIN(BoosterButton)
  JSON_FIELD(type)
  JSON_FIELD(idleAnimName)
  JSON_FIELD(useAnimName)
  JSON_FIELD(btnUse)
  JSON_FIELD(btnLock)
  JSON_FIELD(imgUse)
  JSON_FIELD(imgLock)
  JSON_FIELD(imgNormal)
  JSON_FIELD(imgBoost)
  JSON_FIELD(lockRoot)
  JSON_FIELD(unlockRoot)
  JSON_FIELD(skeleton)
  JSON_FIELD(txtQuantity)
  JSON_FIELD(quantityRoot)
  JSON_FIELD(onUseRoot)
  JSON_FIELDS_END

  bool isUsing = false;        // chosen on this popup
  bool isUsingBefore = false;  // already active in the running level
  engine::Ref<BoosterController> parent;

  void Init();
  void UpdateQuantity(const BoostChangeEvent& e);
  // Chooses or un-chooses; with none left the buy-booster popup opens instead.
  void OnClickBtnUse();
  void OnClickBtnLock();
  // Play resumes in a level: a newly chosen booster is spent and takes effect.
  void CheckMinusBooster(const GamePauseContinueEvent& e);
  void OnQuitGamePause(const GamePauseQuitEvent& e);
  void OnQuitLevelGoal(const LevelGoalQuit& e);
  void SetAnimation(bool isUse);
  void OnUse();
  void UnUse();
  void InitParent(BoosterController* controller);

 protected:
  void Start() override { Init(); }
  void OnDestroy() override;

 private:
  void ShowFaces(bool used);
  void ShowCount();
  bool subscribed_ = false;
};
