/*
 * Serves the main character's carried item to the guest of this room. A tap queues the room's
 * position, HandleMainChar starts the walk to `servePostion`, and DoMainChar settles the order on
 * arrival. The room's status belongs to InteractToMove and can change between these steps, so each
 * of them reads it afresh.
 */
#include "level/items/serve_in_room.h"

#include "foundation/utils/log_manager.h"
#include "level/characters/customer_controller.h"
#include "level/floor/customer_manager.h"
#include "level/items/interact_to_pick_up.h"
#include "level/items/staff_work.h"
#include "platform/templates/component_registry.h"

ENGINE_REGISTER_COMPONENT_AS("ServeInRoom", GamePlay::ServeInRoom);

namespace GamePlay {

void ServeInRoom::OnEnable() {
  // References already set are kept; the lookup on the same object fills only empty ones.
  if (!resourceFile) resourceFile = engine::Ref<ResourceFile>(GetComponent<ResourceFile>());
  if (!interactToMove) interactToMove = engine::Ref<InteractToMove>(GetComponent<InteractToMove>());
  InteractItemBase::OnEnable();
}

// Without a room the status is None, which fails both the tap check and the walk check.
ItemStatus ServeInRoom::RoomStatus() const {
  const InteractToMove* room = interactToMove.get();
  return room ? room->status : ItemStatus::None;
}

void ServeInRoom::OnTouchButton() {
  if (RoomStatus() == ItemStatus::Order) QueueOnMainChar(PositionOf(resourceFile.get()));
}

// CheckIn also starts the walk, though a tap queues only on Order: DoMainChar then refuses unless
// the room has reached Order by arrival.
bool ServeInRoom::HandleMainChar() {
  const ItemStatus room = RoomStatus();
  if (room != ItemStatus::Order && room != ItemStatus::CheckIn) return false;
  return WalkMainCharTo(servePostion, WhileAlive(this, &ServeInRoom::DoMainChar));
}

void ServeInRoom::DoMainChar() {
  PlayerController* player = PlayerController::Instance();
  if (!player) return;
  if (RoomStatus() != ItemStatus::Order) {
    if (BubbleMainchar* b = player->bubble.get()) b->ShowBubbleHand();
    player->HandleDontHaveItem();
    return;
  }
  const int roomId = PositionOf(resourceFile.get());
  CustomerManager* guests = CustomerManager::Instance();
  CustomerController* guest = guests ? guests->GetCusInRoomId(NameCode(), roomId) : nullptr;
  // No refusal is shown here: the character is only set free, as it would otherwise stay busy with
  // this action.
  if (!guest) {
    LogManager::Log("cus null in serve in room");
    StaffWork::Release(player);
    return;
  }
  const FoodInfor* current = guest->GetPreviousFoodInfor();
  if (!current) {
    StaffWork::Release(player);
    return;
  }
  const FoodInfor order = *current;  // serving moves the guest on to its next step
  const std::string code = order.nameCode.value_or("");
  if (player->CheckHasItem(code)) {
    // From here on `current` may describe another step, so the coins are worked out from the copy.
    guest->SetStatusServeDone(true);
    guest->AddCoinServeFood(order);
    player->RemoveHandItem(code);
    StaffWork::Release(player);
    player->RemoveCachePositionWithId(roomId);
    return;
  }
  if (BubbleMainchar* b = player->bubble.get()) b->ShowBubbleFood(&order);
  player->HandleDontHaveItem();
}

}  // namespace GamePlay
