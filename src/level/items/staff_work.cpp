/*
 * Shared steps for items worked by staff: timing the work, freeing the staff member, and refusing
 * when an item is missing. An item can pass the time from PlayTimer on to StartDelay, so that the
 * shown timer and the real end of the work agree.
 */
#include "level/items/staff_work.h"

#include "level/effects/touch_helper.h"
#include "level/floor/game_play_config.h"
#include "level/game_play_manager.h"
#include "level/visuals/show_food_timer.h"
#include "platform/tween/tweens.h"

namespace GamePlay::StaffWork {

engine::Tween StartDelay(engine::Entity* owner, float seconds, std::function<void()> onDone) {
  engine::Tween delay = engine::Tweens::DelayedCall(owner, seconds, std::move(onDone), true);
  // A pause that began earlier could not reach a delay created only now, so it is paused here and
  // waits for the level to resume.
  if (const GamePlayManager* level = GamePlayManager::Instance(); level && level->IsPause()) delay.Pause();
  return delay;
}

void Release(StaffCharacter* staff) {
  if (!staff) return;
  staff->SetAnimationAfterDoing();
  staff->SetStatus(CharacterStatus::Free);
}

// An empty result means the staff member has already been released, so the caller must not start
// the work.
std::optional<float> PlayTimer(ShowFoodTimer* timer, StaffCharacter* staff) {
  if (!timer) {
    Release(staff);
    return std::nullopt;
  }
  const float t = timer->GetTimePlay();
  timer->Play(t);
  return t;
}

const FoodInfor* Food(const std::string& nameCode) {
  const GamePlayConfig* config = GamePlayConfig::Instance();
  return config ? config->GetFoodInforByNameCode(nameCode) : nullptr;
}

void ShowHint(int touchHelperId) {
  if (touchHelperId == -1) return;
  if (TouchHelper* hints = TouchHelper::Instance()) hints->ShowTouchId(touchHelperId);
}

// Without a staff member even the hint is skipped; without a food record only the bubble is.
void RefuseMissing(StaffCharacter* staff, const std::string& itemCode, int touchHelperId) {
  if (!staff) return;
  if (const FoodInfor* food = Food(itemCode))
    if (BubbleMainchar* b = staff->bubble.get()) b->ShowBubbleFood(food);
  ShowHint(touchHelperId);
  staff->HandleDontHaveItem();
}

}  // namespace GamePlay::StaffWork
