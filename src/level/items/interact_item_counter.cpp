/*
 * Serves a guest straight from a tap, with no queue and no walk. The guest's status picks the
 * branch: checking in leads through OfferRooms to HintRooms, while checking out pays and finishes
 * the guest at once. HintRooms is static and takes the room results as arguments, so the
 * receptionist's check-in ends in the same hints.
 */
#include "level/items/interact_item_counter.h"

#include "level/characters/customer_anim.h"
#include "level/characters/customer_controller.h"
#include "level/characters/receptionist_controller.h"
#include "level/effects/touch_helper.h"
#include "level/floor/customer_manager.h"
#include "level/items/interact_item_manager.h"
#include "platform/templates/component_registry.h"
#include "platform/tween/tweens.h"

ENGINE_REGISTER_COMPONENT_AS("InteractItemCounter", GamePlay::InteractItemCounter);

namespace GamePlay {

void InteractItemCounter::OnTouchButton() {
  CustomerManager* guests = CustomerManager::Instance();
  CustomerController* guest = guests ? guests->GetFirstCusCheckInCheckOut(NameCode()) : nullptr;
  if (!guest) return;
  if (guest->status == CharacterStatus::CheckIn) {
    guest->SetMixAnimation(2, CustomerAnim::Talk, true);
    OfferRooms();
    return;
  }
  // A guest in a status other than CheckIn is handled as leaving.
  guest->AddCoinCheckOut();
  guest->SetStatusServeDone(true);
  guest->PlaySoundHappy();
}

void InteractItemCounter::OfferRooms() {
  InteractItemManager* items = InteractItemManager::Instance();
  if (!items) return;
  // Read before ShowRoomStatusNew lights the marks; afterwards it could not tell a first tap from
  // a repeated one.
  const bool shownBefore = items->CheckHasRoomEnable();
  int countFree = 0;
  std::vector<int> freeRooms;
  items->ShowRoomStatusNew(countFree, freeRooms);
  HintRooms(countFree, freeRooms, shownBefore);
}

void InteractItemCounter::HintRooms(int countFree, const std::vector<int>& freeRooms, bool shownBefore) {
  InteractItemManager* items = InteractItemManager::Instance();
  TouchHelper* hints = TouchHelper::Instance();
  if (countFree > 0) {
    // A first tap only lights the marks; the free rooms are hinted when the marks were already up.
    if (shownBefore && hints) hints->ShowTouchListId(freeRooms);
    return;
  }
  ReceptionistController* receptionist = ReceptionistController::Instance();
  if (BubbleMainchar* bubble = receptionist ? receptionist->bubble.get() : nullptr) {
    bubble->ShowBubbleDontHaveRoom();
    // Real time, not paused with the level: the message never outstays its moment.
    engine::Ref<BubbleMainchar> shown(bubble);
    // The callback holds a Ref, so a bubble gone before the delay ends is skipped.
    engine::Tweens::DelayedCall(
        bubble, 1.5,
        [shown] {
          if (BubbleMainchar* b = shown.get()) b->Hide();
        },
        true);
  }
  // Runs even when there is no receptionist to show the bubble.
  if (hints && items) hints->ShowTouchListId(items->GetListRoomDirty());
}

}  // namespace GamePlay
