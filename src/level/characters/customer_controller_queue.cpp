/*
 * Lets a guest stand in a named queue held by the guest manager, with its place in indexInDic and
 * its walking slot taken from the current step. Once it has joined, the hooks here walk it up the
 * line and open or recheck its bubble as those ahead finish. currentDic and indexInDic tie this
 * together, so the members behind must be refreshed before the guest removes itself, which clears
 * both.
 */
#include "level/characters/customer_anim.h"
#include "level/characters/customer_controller.h"
#include "level/characters/mover_controller.h"
#include "level/floor/customer_manager.h"
#include "level/floor/game_play_config.h"
#include "screens/audio/audio_manager.h"

// The guest in its queues: joining and leaving, walking to its slot and up
// the line, and showing its order when its turn comes.
namespace GamePlay {

int CustomerController::SlotCount() const {
  return currentFoodInfor ? static_cast<int>(currentFoodInfor->listIdPostion.size()) : 0;
}

// The slot list runs from the back of the line to its head. With 3 slots, place 0 takes index 2,
// place 2 takes index 0, and place 5 also gets index 0, so latecomers share the last slot. Without
// slots the result is -1.
int CustomerController::SlotFor(int place) const {
  const int n = SlotCount();
  if (n == 0) return -1;
  const int slot = place < n ? n - 1 - place : 0;
  return currentFoodInfor->listIdPostion[slot];
}

void CustomerController::AddCusToDic() {
  if (!currentFoodInfor || !currentFoodInfor->addCusToDic) return;
  CustomerManager* guests = CustomerManager::Instance();
  if (!guests) return;
  currentDic = *currentFoodInfor->addCusToDic;
  // Counted before the guest is added, so the first to join gets 0. A step without slots leaves
  // the place as it was.
  if (SlotCount() > 0) indexInDic = guests->GetNumCusInDic(currentDic);
  guests->AddCustomerToDicOrder(currentDic, this);
}

// The queue is found through the step index and not through currentDic, so this must run before
// currentFoodIndex moves on.
void CustomerController::RemoveCusFromDic() {
  // The queue of the step started last, the one before currentFoodIndex.
  const int started = currentFoodIndex - 1;
  if (started < 0 || started >= static_cast<int>(dataBaseFood.size())) return;
  const GamePlayConfig* config = GamePlayConfig::Instance();
  const FoodInfor* step = config ? config->GetFoodInforByNameCode(dataBaseFood[started]) : nullptr;
  if (!step || !step->addCusToDic) return;
  CustomerManager* guests = CustomerManager::Instance();
  if (guests) guests->RemoveCustomerFromDicOrder(*step->addCusToDic, this);
  indexInDic = -1;
  currentDic.clear();
}

void CustomerController::RefreshCusInCurrentDic() {
  if (CustomerManager* guests = CustomerManager::Instance()) guests->RefreshPositionCusInDic(currentDic, indexInDic);
}

void CustomerController::LeaveQueue() {
  RefreshCusInCurrentDic();
  RemoveCusFromDic();
}

void CustomerController::CallMover() {
  if (MoverController* movers = MoverController::Instance()) movers->CreatMover(this);
}

void CustomerController::OnCusInDicRemove(const std::string& dicName, int indexRemove) {
  // Only those behind the gap move up: at place 3, a removal at 1 gives 2, while one at 3 or later
  // changes nothing.
  if (dicName != currentDic || SlotCount() == 0 || indexInDic <= 0 || indexRemove >= indexInDic) return;
  --indexInDic;
}

void CustomerController::RecheckPositionByStartCome() {
  if (indexInDic < 0 || SlotCount() == 0) return;
  PlayWalk();
  const int place = indexInDic;
  engine::Ref<CustomerController> self(this);
  MoveCharacter(
      SlotFor(place),
      [self, place] {
        CustomerController* guest = self.get();
        if (!guest || !guest->currentFoodInfor) return;
        if (guest->flagShowOrder) guest->ShowBubbleOrder();
        guest->SetFlipXDirection(guest->currentFoodInfor->flipXChar);
        if (OrderPanel* panel = guest->bubble.get()) panel->SetAnimCusByOrderStatus();
        guest->RecheckLayerByIndexInDic(place);
        // The line may have moved during the walk; if the place no longer matches the one walked
        // to, the guest sets out again.
        if (guest->indexInDic != place) guest->RecheckPositionByStartCome();
      },
      false);
}

void CustomerController::RecheckPositionByCusRemove() {
  if (indexInDic <= 0 || !currentFoodInfor) return;
  const bool showing = BubbleIsActive() && status != CharacterStatus::MissOrder;
  // A guest that missed its order stays put, unless its step hides the orders behind the first.
  if (!showing && status != CharacterStatus::Waitting && !currentFoodInfor->hideOrderIfNotFirst) return;
  PlayWalk();
  // The stored place is not lowered here, so the target is one less: from place 2 it walks to the
  // slot of place 1.
  const int coming = indexInDic - 1;
  const int place = indexInDic;
  engine::Ref<CustomerController> self(this);
  MoveCharacter(
      SlotFor(coming),
      [self, place] {
        CustomerController* guest = self.get();
        if (!guest || !guest->currentFoodInfor) return;
        if (OrderPanel* panel = guest->bubble.get()) panel->SetAnimCusByOrderStatus();
        guest->RecheckLayerByIndexInDic(place);
        if (guest->status == CharacterStatus::Waitting) guest->ShowBubbleOrder();
        if (guest->currentFoodInfor->hideOrderIfNotFirst) guest->SetAnimation(CustomerAnim::Wait, true);
      },
      false);
}

void CustomerController::RecheckBubble(int indexBubbleHide) {
  if (!currentFoodInfor) return;
  // Only the guest right behind the closed bubble opens its own here: when place 0 hides, place 1
  // shows and place 2 does not.
  if (currentFoodInfor->hideOrderIfNotFirst && indexInDic == indexBubbleHide + 1 &&
      status == currentFoodInfor->cusStatus) {
    ActiveBubbleBig();
    return;
  }
  if (OrderPanel* panel = bubble.get(); panel && panel->IsShowing())
    panel->CheckShowUiBubbleByCusRemove(indexInDic, indexBubbleHide);
}

void CustomerController::ShowBubbleOrder() {
  if (!currentFoodInfor) return;
  const FoodInfor& step = *currentFoodInfor;
  OrderPanel* panel = bubble.get();
  if (!panel) return;
  if (!step.overrideCusWhenMoveDone) {
    CustomerManager* guests = CustomerManager::Instance();
    const bool someoneAhead = guests && guests->CheckHasBubbleShowBeforeInDic(step, currentDic, indexInDic);
    if (step.hideOrderIfNotFirst && indexInDic > 0 && someoneAhead) {
      panel->WaittingShowOrder();
      return;
    }
    ActiveBubble();
    return;
  }
  const CusOverrideData override = step.cusOverrideData.value_or(CusOverrideData{});
  if (override.hideOrder) panel->WaittingShowOrderWithAnim(override.cusAnim.value_or(CustomerAnim::Wait));
  // A vehicle takes the first in line away; without an idle one the guest keeps waiting.
  if (override.creatMover && indexInDic == 0) CallMover();
}

void CustomerController::ActiveBubble() {
  OrderPanel* panel = bubble.get();
  if (!panel || !currentFoodInfor) return;
  // Cleared so that a later walk up the line does not open the order a second time.
  flagShowOrder = false;
  panel->gameObject()->SetActive(true);
  CustomerManager* guests = CustomerManager::Instance();
  const bool small = guests && guests->CheckHasBubbleShowBeforeInDic(*currentFoodInfor, currentDic, indexInDic);
  panel->ShowOrder(*currentFoodInfor, small);
  AudioManager::Instance()->PlaySoundBubble();
}

// Unlike ActiveBubble it plays no sound and never asks for the small form, whatever those ahead
// show.
void CustomerController::ActiveBubbleBig() {
  OrderPanel* panel = bubble.get();
  if (!panel || !currentFoodInfor) return;
  panel->gameObject()->SetActive(true);
  panel->ShowOrder(*currentFoodInfor, false);
}

}  // namespace GamePlay
