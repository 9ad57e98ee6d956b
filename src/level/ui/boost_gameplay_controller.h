#pragma once

#include <string>

#include "foundation/currency/boost_type.h"
#include "foundation/events/app_events.h"
#include "platform/engine/component.h"
#include "platform/engine/entity.h"
#include "platform/engine/object.h"
#include "platform/graphics/sprite.h"
#include "platform/json/record.h"
#include "platform/tween/tween.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace GamePlay {

// The booster bar of a level: Genie and Rocket used during play. A locked
// booster's button toggles a tip saying where it unlocks; one with none
// owned opens the buy-booster popup (the level pauses meanwhile).
class BoostGameplayController : public engine::Component {
 public:
  engine::Ref<engine::Button> btnGenie;
  engine::Ref<engine::Button> btnRocket;
  engine::Ref<engine::Text> txtNumGenie;  // inside the count row (its parent)
  engine::Ref<engine::Text> txtNumRocket;
  int numGenie = 0;  // owned, as last read
  int numRocket = 0;
  std::shared_ptr<const engine::Sprite> iconGen;
  std::shared_ptr<const engine::Sprite> iconGenDis;
  std::shared_ptr<const engine::Sprite> iconRocket;
  std::shared_ptr<const engine::Sprite> iconRocketDis;
  bool isUnlockGen = false;
  bool isUnlockRocket = false;
  engine::Ref<engine::Image> imgGen;
  engine::Ref<engine::Image> imgRocket;
  engine::Ref<engine::Object> inforGenie;  // the unlock tips
  engine::Ref<engine::Object> inforRocket;
  engine::Ref<engine::Object> lockGenie;
  engine::Ref<engine::Object> lockRocket;
  engine::Ref<engine::Text> txtLockGenie;
  engine::Ref<engine::Text> txtLockRocket;

  JSON_FIELDS_BEGIN(BoostGameplayController)
  JSON_FIELD(btnGenie)
  JSON_FIELD(btnRocket)
  JSON_FIELD(txtNumGenie)
  JSON_FIELD(txtNumRocket)
  JSON_FIELD(iconGen)
  JSON_FIELD(iconGenDis)
  JSON_FIELD(iconRocket)
  JSON_FIELD(iconRocketDis)
  JSON_FIELD(imgGen)
  JSON_FIELD(imgRocket)
  JSON_FIELD(inforGenie)
  JSON_FIELD(inforRocket)
  JSON_FIELD(lockGenie)
  JSON_FIELD(lockRocket)
  JSON_FIELD(txtLockGenie)
  JSON_FIELD(txtLockRocket)
  JSON_FIELDS_END

  engine::Tween tweenShowGenie;
  engine::Tween tweenShowRocket;
  engine::Tween tweenHideGenie;
  engine::Tween tweenHideRocket;

  static constexpr double kTipStay = 3;

  // "+" below 1, "99+" from 100 on, else the number.
  static std::string CountText(int count);

  // Faces, lock marks and tips for the unlock state of both boosters.
  void InitUI();
  // Reads the counts owned.
  void InitData();
  void OnClickBtnGenie();
  void OnClickBtnRocket();
  // Toggles the booster's unlock tip (the other one's closes first).
  void ShowLevelUnlockGenie();
  void ShowLevelUnlockRocket();
  void CheckHideInforGenie();
  void CheckHideInforRocket();
  void OnBoostChangeEvent(const BoostChangeEvent&);

 protected:
  void OnEnable() override { InitUI(); }
  void Start() override;
  void OnDestroy() override;

 private:
  struct Slot;
  Slot GenieSlot();
  Slot RocketSlot();
  void InitSlot(const Slot& slot);
  void Use(const Slot& slot);
  void ShowTip(const Slot& slot, const Slot& other);
  static void HideTip(const Slot& slot);
};

}  // namespace GamePlay
