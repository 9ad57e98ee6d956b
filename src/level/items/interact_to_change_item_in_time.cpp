/*
 * Runs a timed exchange of a held item in three stages. A tap queues the place, the dispatch
 * starts the walk, and on arrival DoMainChar checks the held item and starts the timer.
 * FinishChange then swaps the item and frees the player. The resource file supplies the position
 * for both the queueing and the walk.
 */
#include "level/items/interact_to_change_item_in_time.h"

#include "foundation/utils/log_manager.h"
#include "level/items/interact_to_pick_up.h"
#include "level/items/staff_work.h"
#include "platform/templates/component_registry.h"

ENGINE_REGISTER_COMPONENT_AS("InteractToChangeItemInTime", GamePlay::InteractToChangeItemInTime);

namespace GamePlay {

void InteractToChangeItemInTime::OnEnable() {
  // References already set are kept; only missing ones are looked up on the item's own object.
  if (!showTimerItem) showTimerItem = engine::Ref<ShowFoodTimer>(GetComponent<ShowFoodTimer>());
  if (!resourceFile) resourceFile = engine::Ref<ResourceFile>(GetComponent<ResourceFile>());
  TimedItem::OnEnable();
}

void InteractToChangeItemInTime::OnTouchButton() {
  if (data && data->target == TargetItem::MainChar) QueueOnMainChar(PositionOf(resourceFile.get()));
}

bool InteractToChangeItemInTime::HandleMainChar() {
  return WalkMainCharTo(PositionOf(resourceFile.get()), WhileAlive(this, &InteractToChangeItemInTime::DoMainChar));
}

void InteractToChangeItemInTime::DoMainChar() {
  PlayerController* player = PlayerController::Instance();
  if (!player || !data) return;
  // Checked on arrival, since the hands may have changed while the place was queued.
  if (!player->CheckHasItem(data->itemRequire)) {
    StaffWork::RefuseMissing(player, data->itemRequire, data->touchHelperId);
    return;
  }
  const std::optional<float> time = StaffWork::PlayTimer(showTimerItem.get(), player);
  if (!time) return;
  const float t = *time;
  // The player and the item's work get the same duration.
  player->DoingInTime(t);
  engine::Ref<InteractToChangeItemInTime> self(this);
  StartWork(t, [self] {
    if (InteractToChangeItemInTime* item = self.get()) item->FinishChange();
  });
}

void InteractToChangeItemInTime::FinishChange() {
  PlayerController* player = PlayerController::Instance();
  if (!player) return;
  if (data && !data->itemTake.empty()) {
    // An unknown result is logged and leaves the held item as it was.
    if (const FoodInfor* food = StaffWork::Food(data->itemTake))
      player->ChangeItemInHand(data->itemRequire, *food);
    else
      LogManager::Log("HandleDoingMainChar : k ton tai mon an nay");
    player->SetAnimationAfterDoing();
  }
  // Also reached when the result is empty or unknown, so the player is freed either way.
  player->SetStatus(CharacterStatus::Free);
}

}  // namespace GamePlay
