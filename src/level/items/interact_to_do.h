/*
 * Declares the timed machine and its data record. The record says who may tap, what is given and
 * what is shown during the work, while the component Refs are looked up on the same object in
 * OnEnable if they are still empty.
 */
#pragma once

#include <optional>
#include <string>

#include "level/items/timed_item.h"
#include "level/visuals/resource_file.h"
#include "level/visuals/show_food_timer.h"
#include "level/visuals/skeleton_animator.h"
#include "level/visuals/state_flow.h"
#include "platform/engine/object.h"
#include "platform/json/record.h"

namespace GamePlay {

struct InteractToDoData {
  // The default ignores taps until the data names MainChar.
  TargetItem target = TargetItem::None;
  std::string itemTake;  // handed out at the end; "" = nothing
  // Active only during the work: hidden on enable, shown when the work starts and hidden again
  // when it finishes.
  engine::Ref<engine::Object> itemShowWhenDoing;

  JSON_FIELDS_BEGIN(InteractToDoData)
  JSON_FIELD(target)
  JSON_FIELD(itemTake)
  JSON_FIELD(itemShowWhenDoing)
  JSON_FIELDS_END
};

// A machine the main character runs for its work time; it then hands out
// its item.
class InteractToDo : public TimedItem {
 public:
  // Without it a tap does nothing and finished work gives no item.
  std::optional<InteractToDoData> data;
  engine::Ref<ShowFoodTimer> showTimerItem;
  engine::Ref<ResourceFile> resourceFile;
  // Optional, like stateFlow: without either one the work runs with no change of animation.
  engine::Ref<SkeletonAnimator> skeletonAnimator;
  engine::Ref<StateFlow> stateFlow;

  JSON_FIELDS_BEGIN(InteractToDo)
  JSON_BASE(TimedItem)
  JSON_FIELD(data)
  JSON_FIELD(showTimerItem)
  JSON_FIELD(resourceFile)
  JSON_FIELD(skeletonAnimator)
  JSON_FIELD(stateFlow)
  JSON_FIELDS_END

  void OnTouchButton() override;
  bool WorksForMainChar() const override { return true; }
  bool HandleMainChar() override;
  void DoMainChar();
  void OnPauseGame() override;
  void OnUnPause() override;
  void CheckShowAnimDoing();
  void CheckHideAnimDoing();

 protected:
  void OnEnable() override;

 private:
  void FinishDoing();
};

}  // namespace GamePlay
