/*
 * Gives the receptionist two jobs, checking guests in and checking them out, that share one path.
 * A tap queues the position through QueueOnReception, the dispatch calls HandleReception to start
 * the walk, and DoReception serves the first suitable guest on arrival. Each finished job releases
 * the receptionist, while a missing guest ends in HandleDontHaveItem instead.
 */
#include "level/items/interact_to_check_in.h"

#include "level/characters/customer_anim.h"
#include "level/characters/customer_controller.h"
#include "level/characters/receptionist_controller.h"
#include "level/floor/customer_manager.h"
#include "level/items/interact_item_counter.h"
#include "level/items/interact_item_manager.h"
#include "level/items/staff_work.h"
#include "platform/templates/component_registry.h"

ENGINE_REGISTER_COMPONENT_AS("InteractToCheckIn", GamePlay::InteractToCheckIn);
ENGINE_REGISTER_COMPONENT_AS("InteractToCheckOut", GamePlay::InteractToCheckOut);

namespace GamePlay {

void QueueOnReception(int positionId, int sameIdPostiton) {
  ReceptionistController* receptionist = ReceptionistController::Instance();
  if (!receptionist || receptionist->IsMaxCachePosition()) return;
  // Two positions can stand for one place, so either one waiting blocks the tap: with 13 queued, a
  // tap on position 12 whose twin is 13 adds nothing.
  if (receptionist->IsContainPositon(sameIdPostiton) || receptionist->IsContainPositon(positionId)) return;
  receptionist->CachePositon(positionId);
}

void InteractToCheckIn::OnTouchButton() { QueueOnReception(positionId, sameIdPostiton); }

bool InteractToCheckIn::HandleReception() {
  ReceptionistController* receptionist = ReceptionistController::Instance();
  // False tells the dispatch that no walk began, so it can drop the queue entry.
  if (!receptionist) return false;
  receptionist->MoveCharacter(positionId, WhileAlive(this, &InteractToCheckIn::DoReception), true);
  return true;
}

void InteractToCheckIn::DoReception() {
  ReceptionistController* receptionist = ReceptionistController::Instance();
  CustomerManager* guests = CustomerManager::Instance();
  // The guest is chosen on arrival rather than at the tap, because the line may have changed
  // during the walk.
  CustomerController* guest = guests ? guests->GetFirstCusCheckIn(NameCode()) : nullptr;
  if (!guest) {
    if (receptionist) receptionist->HandleDontHaveItem();
    return;
  }
  InteractItemManager* items = InteractItemManager::Instance();
  // Must precede the calls that show the marks, or HintRooms would take each visit for a repeated
  // one.
  const bool shownBefore = items && items->CheckHasRoomEnable();
  int countFree = 0;
  std::vector<int> freeRooms;
  if (items) items->ShowRoomStatusNew(countFree, freeRooms);
  guest->SetMixAnimation(2, CustomerAnim::Talk, true);
  if (items) items->ShowRoomStatus(countFree);
  StaffWork::Release(receptionist);
  InteractItemCounter::HintRooms(countFree, freeRooms, shownBefore);
}

void InteractToCheckOut::OnTouchButton() { QueueOnReception(positionId, sameIdPostiton); }

bool InteractToCheckOut::HandleReception() {
  ReceptionistController* receptionist = ReceptionistController::Instance();
  if (!receptionist) return false;
  receptionist->MoveCharacter(positionId, WhileAlive(this, &InteractToCheckOut::DoReception), true);
  return true;
}

// Settles the guest with the same three calls as a direct counter tap, then also frees the
// receptionist who walked here.
void InteractToCheckOut::DoReception() {
  ReceptionistController* receptionist = ReceptionistController::Instance();
  CustomerManager* guests = CustomerManager::Instance();
  CustomerController* guest = guests ? guests->GetFirstCusCheckOut(NameCode()) : nullptr;
  if (!guest) {
    if (receptionist) receptionist->HandleDontHaveItem();
    return;
  }
  guest->AddCoinCheckOut();
  guest->SetStatusServeDone(true);
  guest->PlaySoundHappy();
  StaffWork::Release(receptionist);
}

}  // namespace GamePlay
