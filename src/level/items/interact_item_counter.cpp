#include "level/items/interact_item_counter.h"

#include "level/characters/customer_anim.h"
#include "level/characters/customer_controller.h"
#include "level/floor/customer_manager.h"
#include "level/items/interact_item_manager.h"
#include "platform/templates/component_registry.h"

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
  guest->AddCoinCheckOut();
  guest->SetStatusServeDone(true);
  guest->PlaySoundHappy();
}

void InteractItemCounter::OfferRooms() {
  InteractItemManager* items = InteractItemManager::Instance();
  if (!items) return;
  const bool shownBefore = items->CheckHasRoomEnable();
  int countFree = 0;
  std::vector<int> freeRooms;
  items->ShowRoomStatusNew(countFree, freeRooms);
  // The receptionist's no-room bubble and the touch hints on the dirty (or
  // free) rooms come with the staff's bubble and the floor's hint places.
  (void)shownBefore;
}

}  // namespace GamePlay
