/*
 * Runs a machine for a set time and puts its product in the main character's hand at the end. A
 * tap queues the position, HandleMainChar walks there, DoMainChar starts the timer, the animation
 * and the work, and FinishDoing gives the item and frees the character. The state flow moves the
 * animation one step at the start and one more at the end.
 */
#include "level/items/interact_to_do.h"

#include "foundation/utils/log_manager.h"
#include "level/items/interact_to_pick_up.h"
#include "level/items/staff_work.h"
#include "platform/templates/component_registry.h"

ENGINE_REGISTER_COMPONENT_AS("InteractToDo", GamePlay::InteractToDo);

namespace GamePlay {

void InteractToDo::OnEnable() {
  if (!showTimerItem) showTimerItem = engine::Ref<ShowFoodTimer>(GetComponent<ShowFoodTimer>());
  if (!resourceFile) resourceFile = engine::Ref<ResourceFile>(GetComponent<ResourceFile>());
  if (!stateFlow) stateFlow = engine::Ref<StateFlow>(GetComponent<StateFlow>());
  if (!skeletonAnimator) skeletonAnimator = engine::Ref<SkeletonAnimator>(GetComponent<SkeletonAnimator>());
  // The work-time object starts hidden, whatever state the scene left it in.
  CheckHideAnimDoing();
  TimedItem::OnEnable();
}

void InteractToDo::OnTouchButton() {
  if (!data || data->target != TargetItem::MainChar) return;
  QueueOnMainChar(PositionOf(resourceFile.get()));
}

bool InteractToDo::HandleMainChar() {
  return WalkMainCharTo(PositionOf(resourceFile.get()), WhileAlive(this, &InteractToDo::DoMainChar));
}

void InteractToDo::DoMainChar() {
  PlayerController* player = PlayerController::Instance();
  if (!player) return;
  // The hand is checked before any time is spent, since the product is only handed over when the
  // work ends.
  if (player->CheckHandIsFull()) {
    player->HandleHandFull();
    return;
  }
  const std::optional<float> time = StaffWork::PlayTimer(showTimerItem.get(), player);
  // An empty result ends the visit before the animation, the busy time or the work begins.
  if (!time) return;
  const float t = *time;
  if (SkeletonAnimator* animator = skeletonAnimator.get()) {
    const StateFlow* flow = stateFlow.get();
    // The next animation follows from the current one: with a flow A to B to C, a machine in A
    // plays B over t here and FinishDoing sets C. A state without a next step keeps its animation.
    if (const FlowData* next = flow ? flow->GetFlowData(animator->GetCurrentAnim()) : nullptr) {
      animator->PlayAnim(next->animTo, t);
      LogManager::Log("Play anim " + next->animTo);
    }
  }
  player->DoingInTime(t);
  CheckShowAnimDoing();
  // The callback goes through a checked Ref, so it does nothing if the machine is gone by then.
  engine::Ref<InteractToDo> self(this);
  StartWork(t, [self] {
    if (InteractToDo* item = self.get()) item->FinishDoing();
  });
}

// With no item to give, the hand and the after-work animation are left alone, but the character is
// still set Free. An unknown item code is only logged, and the rest of the ending runs as usual.
void InteractToDo::FinishDoing() {
  PlayerController* player = PlayerController::Instance();
  const std::string take = data ? data->itemTake : "";
  if (!take.empty() && player) {
    if (const FoodInfor* food = StaffWork::Food(take)) {
      player->TakeItemToHand(*food);
    } else {
      LogManager::Log("HandleDoingMainChar : k ton tai mon an nay");
    }
    player->SetAnimationAfterDoing();
  }
  CheckHideAnimDoing();
  if (player) player->SetStatus(CharacterStatus::Free);
  if (SkeletonAnimator* animator = skeletonAnimator.get()) {
    const StateFlow* flow = stateFlow.get();
    if (const FlowData* next = flow ? flow->GetFlowData(animator->GetCurrentAnim()) : nullptr)
      animator->SetAnim(next->animTo);
  }
}

// The skeleton plays on its own, so it has to be paused along with the base class's work, and
// resumed in OnUnPause.
void InteractToDo::OnPauseGame() {
  TimedItem::OnPauseGame();
  if (SkeletonAnimator* animator = skeletonAnimator.get()) animator->Pause();
}

void InteractToDo::OnUnPause() {
  TimedItem::OnUnPause();
  if (SkeletonAnimator* animator = skeletonAnimator.get()) animator->UnPause();
}

void InteractToDo::CheckShowAnimDoing() {
  if (engine::Object* shown = data ? data->itemShowWhenDoing.get() : nullptr) shown->SetActive(true);
}

void InteractToDo::CheckHideAnimDoing() {
  if (engine::Object* shown = data ? data->itemShowWhenDoing.get() : nullptr) shown->SetActive(false);
}

}  // namespace GamePlay
