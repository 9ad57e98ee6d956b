/*
 * Refills a display in a single visit with no work time: a tap queues the position, the walk ends
 * in DoMainChar, and the required item is exchanged for a full set of units.
 */
#include "level/items/interact_to_fill_up.h"

#include "foundation/utils/log_manager.h"
#include "level/items/interact_to_pick_up.h"
#include "level/items/staff_work.h"
#include "level/rules/upgrade_gameplay_manager.h"
#include "platform/templates/component_registry.h"

ENGINE_REGISTER_COMPONENT_AS("InteractToFillUp", GamePlay::InteractToFillUp);

namespace GamePlay {

void InteractToFillUp::OnTouchButton() {
  if (target == TargetItem::MainChar) QueueOnMainChar(posId);
}

bool InteractToFillUp::HandleMainChar() {
  return WalkMainCharTo(posId, WhileAlive(this, &InteractToFillUp::DoMainChar));
}

void InteractToFillUp::DoMainChar() {
  PlayerController* player = PlayerController::Instance();
  if (!player) return;
  if (!player->CheckHasItem(itemRequire)) {
    StaffWork::RefuseMissing(player, itemRequire, touchHelperId);
    return;
  }
  // The set is looked up before the item is taken, so a level without a set leaves the hand as it
  // was.
  ItemFillUpData* set =
      FillUpSetOfLevel(itemFillDatas, UpgradeGameplayManager::GetLevelUpgradeByConfigName(fillUpItemBy));
  if (!set) {
    LogManager::Log("null itemShowData at InteractToFillUp");
    StaffWork::Release(player);
    return;
  }
  // Units already in stock stay shown, so a half-full display costs the same one item as an empty
  // one.
  set->ShowAll();
  player->RemoveHandItem(itemRequire);
  StaffWork::Release(player);
  player->RemoveCachePositionWithId(posId);
}

}  // namespace GamePlay
