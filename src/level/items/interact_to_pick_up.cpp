/*
 * Lets the main character take an item from a shelf or from a tray with limited stock, and holds
 * the queue and walk helpers that other items share. The tap only queues a position; hand and
 * stock are checked on arrival in DoMainChar, since both can change on the way. SetFoodToPlayer
 * then fills the hand and releases the character.
 */
#include "level/items/interact_to_pick_up.h"

#include "foundation/utils/log_manager.h"
#include "level/effects/touch_helper.h"
#include "level/items/interact_item_manager.h"
#include "level/items/staff_work.h"
#include "level/visuals/create_other_item_when_change_state.h"
#include "platform/engine/object.h"
#include "platform/templates/component_registry.h"

ENGINE_REGISTER_COMPONENT_AS("InteractToPickUp", GamePlay::InteractToPickUp);

namespace GamePlay {

int PositionOf(const ResourceFile* resource) { return resource ? resource->positionId : -1; }

// A tap on a full queue is dropped without any sign to the player.
void QueueOnMainChar(int posId) {
  PlayerController* player = PlayerController::Instance();
  if (player && !player->IsMaxCachePosition()) player->CachePositon(posId);
}

// `arrive` is moved into the walk, and callers wrap it in WhileAlive because the item may be gone
// when the walk ends.
bool WalkMainCharTo(int posId, std::function<void()> arrive) {
  PlayerController* player = PlayerController::Instance();
  if (!player) return false;
  player->MoveCharacter(posId, std::move(arrive), true);
  return true;
}

void InteractToPickUp::OnEnable() {
  if (!resourceFile) resourceFile = engine::Ref<ResourceFile>(GetComponent<ResourceFile>());
  InteractItemBase::OnEnable();
}

void InteractToPickUp::OnTouchButton() {
  if (!data || data->target != TargetItem::MainChar) return;
  QueueOnMainChar(PositionOf(resourceFile.get()));
}

bool InteractToPickUp::HandleMainChar() {
  return WalkMainCharTo(PositionOf(resourceFile.get()), WhileAlive(this, &InteractToPickUp::DoMainChar));
}

// The last child is never counted as stock. Writing i + 1 < count also keeps an empty tray from
// wrapping below zero: with 4 children the indexes are 0 to 2, with 0 or 1 the loop does not run.
bool InteractToPickUp::HasChildActive() const {
  const engine::Object* tray = gameObject();
  for (size_t i = 0; i + 1 < tray->childCount(); ++i)
    if (tray->GetChild(i)->activeSelf()) return true;
  return false;
}

void InteractToPickUp::DoMainChar() {
  PlayerController* player = PlayerController::Instance();
  if (!player) return;
  const std::string code = data ? data->pickItemCode : "";
  if (player->CheckHandIsFull()) {
    player->HandleHandFull();
    // If the full hand already holds this item, the dirty rooms are pointed out as places to go
    // next.
    if (focusRoomDirtyWhileHandFull && player->CheckHasItem(code))
      if (TouchHelper* hints = TouchHelper::Instance())
        if (InteractItemManager* items = InteractItemManager::Instance())
          hints->ShowTouchListId(items->GetListRoomDirty());
    return;
  }
  // Only a tray with this flag can run out; any other shelf goes straight to SetFoodToPlayer.
  if (data && data->checkChildCountActive) {
    const engine::Object* tray = gameObject();
    engine::Object* unit = nullptr;
    for (size_t i = 0; i + 1 < tray->childCount() && !unit; ++i)
      if (engine::Object* child = tray->GetChild(i); child->activeSelf()) unit = child;
    if (!unit) {
      if (BubbleMainchar* b = player->bubble.get()) b->ShowBubbleMachine();
      player->HandleDontHaveItem();
      StaffWork::ShowHint(data->touchHelperId);
      return;
    }
    unit->SetActive(false);
  }
  SetFoodToPlayer();
  // The producer is called last, when the taken unit is already hidden and its place on the tray
  // is open.
  if (CreateOtherItemWhenChangeState* producer = changeState.get()) producer->DoWorking();
}

// The character is released whether or not the code names a known food; an unknown one is logged
// and nothing is handed over.
void InteractToPickUp::SetFoodToPlayer() {
  PlayerController* player = PlayerController::Instance();
  const FoodInfor* food = StaffWork::Food(data ? data->pickItemCode : "");
  if (!food) {
    LogManager::Log("HandlePickUp : k ton tai mon an nay");
    StaffWork::Release(player);
    return;
  }
  if (player && data->target == TargetItem::MainChar) player->TakeItemToHand(*food);
  StaffWork::Release(player);
}

}  // namespace GamePlay
