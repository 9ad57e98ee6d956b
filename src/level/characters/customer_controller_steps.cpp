/*
 * Drives a guest from step to step and out of the level. GetActionByOrder starts a step and moves
 * currentFoodIndex past it; after a walk or a timer the order is shown, and SetStatusServeDone or
 * SetStatusMissOrder ends it with a reaction. AfterOrder then picks the next step, a jump or the
 * exit. Since the index already points past the running step, IsNotHaveFood is true while the last
 * step is still in play. Delayed callbacks look the guest up again and do nothing when it is gone.
 */
#include "foundation/utils/log_manager.h"
#include "level/characters/customer_anim.h"
#include "level/characters/customer_controller.h"
#include "level/floor/customer_manager.h"
#include "level/floor/game_play_config.h"
#include "level/game_play_manager.h"
#include "level/items/interact_item_manager.h"
#include "level/items/interact_to_move.h"
#include "level/rules/api_manager_prices.h"
#include "level/tutorial/tutorial_controller.h"
#include "map/achievements/achievement_manager.h"
#include "platform/engine/object.h"
#include "platform/tween/tweens.h"
#include "screens/audio/audio_manager.h"

// The guest's step engine: starting steps, being served or missing an
// order, and leaving.
namespace GamePlay {

const FoodInfor* CustomerController::ExitStep() const {
  if (currentFoodInfor) return &*currentFoodInfor;
  return lastFoodInfor_ ? &*lastFoodInfor_ : nullptr;
}

void CustomerController::GetActionByOrder() {
  // Kept for ExitStep once no step is left. After a skipped code the current step is already
  // empty, so the older one stays.
  if (currentFoodInfor) lastFoodInfor_ = currentFoodInfor;
  currentFoodInfor.reset();
  flagShowOrder = false;
  if (IsNotHaveFood()) {
    // No step left: out through the exits of the step just finished.
    GoOut();
    if (OrderPanel* panel = bubble.get()) panel->HideOrder();
    return;
  }
  const GamePlayConfig* config = GamePlayConfig::Instance();
  const std::string& code = dataBaseFood[currentFoodIndex];
  const FoodInfor* record = config ? config->GetFoodInforByNameCode(code) : nullptr;
  if (!record) {
    // The level data is checked against the floor in the build; a download may still disagree.
    LogManager::LogError("GetActionByOrder: the floor has no step " + code + ", it is skipped");
    // The index must advance before the recursion, or the same unknown code would be looked up
    // without end.
    ++currentFoodIndex;
    GetActionByOrder();
    return;
  }
  currentFoodInfor = *record;
  status = record->cusStatus;
  const FoodInfor& step = *currentFoodInfor;
  if (!step.listIdPostion.empty()) {
    if (IsReceiveRoom()) {
      if (OrderPanel* panel = bubble.get()) panel->HideOrder();
      // Coming out of the room leaves it dirty; isInRoom is then cleared so that a second queue
      // step does not do this again.
      if (isInRoom) {
        SetRoomStatus(ItemStatus::Dirty, "dirty");
        ShowCus();
        isInRoom = false;
      }
    }
    PlayWalk();
    ++currentFoodIndex;
    engine::Ref<CustomerController> self(this);
    const bool ordersHere = step.foodImage && !step.foodImage->empty();
    // The first id is the back of the line. The guest takes its place number on arrival and not
    // when it sets out, so whoever gets there first stands ahead.
    MoveCharacter(
        step.listIdPostion.front(),
        [self, ordersHere] {
          CustomerController* guest = self.get();
          if (!guest) return;
          guest->AddCusToDic();
          if (ordersHere) guest->flagShowOrder = true;
        },
        true);
    return;
  }
  if (step.cusStatus == CharacterStatus::InRoom) {
    CallOrderDelay();
    ++currentFoodIndex;
    return;
  }
  if (IsReceiveRoom()) {
    PlayWalk();
    // The order of these three lines matters: the refresh reads the queue name and place that the
    // removal wipes, and the removal finds its queue through the step before currentFoodIndex.
    RefreshCusInCurrentDic();
    RemoveCusFromDic();
    ++currentFoodIndex;
    engine::Ref<CustomerController> self(this);
    MoveCharacter(
        roomInfor.roomPositionId,
        [self] {
          if (CustomerController* guest = self.get()) guest->ArriveInRoom();
        },
        false);
    return;
  }
  ++currentFoodIndex;  // a room step for a guest without a room
}

void CustomerController::ArriveInRoom() {
  isInRoom = true;
  const int wait = cusJustSleep ? APIManager::GetTimeSleep() : APIManager::GetTimeDelayCallNextOrder();
  engine::Ref<CustomerController> self(this);
  tweenOrderFirstRoom = engine::Tweens::DelayedCall(this, wait, [self] {
    if (CustomerController* guest = self.get()) guest->GetActionByOrder();
  });
  // A guest that arrives during a pause gets its timer stopped at once.
  if (const GamePlayManager* level = GamePlayManager::Instance(); level && level->IsPause())
    tweenOrderFirstRoom.Pause();
  if (currentFoodInfor && currentFoodInfor->hideCusAfterOrder)
    HideCus();
  else
    SetAnimation(CustomerAnim::Wait, true);
  AddCusToDic();
}

void CustomerController::CallOrderDelay() {
  int wait = APIManager::GetTimeDelayCallNextOrder();
  if (const TutorialController* tutorial = TutorialController::Instance()) {
    int scripted = 0;
    if (tutorial->IsOverrideTimeDelayCallOrder(scripted)) wait = scripted;
  }
  engine::Ref<CustomerController> self(this);
  tweenOrderDelay = engine::Tweens::DelayedCall(this, wait, [self] {
    CustomerController* guest = self.get();
    if (!guest) return;
    // The guest may have been hidden in its room, so it is shown before its bubble.
    guest->ShowCus();
    guest->ShowBubbleOrder();
    guest->SetRoomStatus(ItemStatus::Order, "idle");
  });
  if (const GamePlayManager* level = GamePlayManager::Instance(); level && level->IsPause()) tweenOrderDelay.Pause();
}

void CustomerController::SetStatusServeDone(bool isShowHappy) {
  flagShowOrder = false;
  if (currentFoodInfor) AchievementManager::AddFoodServe(currentFoodInfor->nameCode.value_or(""));
  missOrder = false;
  float wait = 0;
  if (isShowHappy) {
    SetAnimation(CustomerAnim::Happy, false);
    wait = AnimationLength(CustomerAnim::Happy);
  }
  // The bubbles behind are rechecked at once, but the line moves up only after the reaction, in
  // the callback below.
  if (CustomerManager* guests = CustomerManager::Instance()) guests->RefreshBubbleCusInDic(currentDic, indexInDic);
  // With 3 steps the index is 3 while the third is served, so the guest becomes DoneServeAll; on
  // the first or second it takes the status of the step.
  status = IsNotHaveFood() || !currentFoodInfor ? CharacterStatus::DoneServeAll : currentFoodInfor->cusStatus;
  if (OrderPanel* panel = bubble.get()) panel->HideUI();
  if (status == CharacterStatus::InRoom) SetRoomStatus(ItemStatus::CheckIn);
  AudioManager::Instance()->PlayAudio("Collect_Coin");
  engine::Ref<CustomerController> self(this);
  tweenOrderDone = engine::Tweens::DelayedCall(this, wait, [self] {
    CustomerController* guest = self.get();
    if (!guest) return;
    if (TutorialController* tutorial = TutorialController::Instance()) tutorial->OnCusFinishHappyEvent();
    guest->RefreshCusInCurrentDic();
    if (guest->status != CharacterStatus::InRoom) guest->RemoveCusFromDic();
    if (OrderPanel* panel = guest->bubble.get()) panel->HandleNextAction(true);
  });
}

void CustomerController::SetStatusMissOrder() {
  flagShowOrder = false;
  SetAnimation(CustomerAnim::Angry, false);
  const float wait = AnimationLength(CustomerAnim::Angry);
  missOrder = true;
  // A guest in its room keeps that status even on its last step, so AfterOrder still hides it and
  // sets the room back to checked in.
  if (status != CharacterStatus::InRoom)
    status = IsNotHaveFood() ? CharacterStatus::DoneServeAll : CharacterStatus::MissOrder;
  if (OrderPanel* panel = bubble.get()) panel->HideUI();
  if (CustomerManager* guests = CustomerManager::Instance()) guests->RefreshBubbleCusInDic(currentDic, indexInDic);
  if (status == CharacterStatus::InRoom) SetRoomStatus(ItemStatus::CheckIn);
  if (!IsReceiveRoom())
    if (InteractItemManager* items = InteractItemManager::Instance()) items->HideRoomStatus();
  engine::Ref<CustomerController> self(this);
  tweenMissOrder = engine::Tweens::DelayedCall(this, wait, [self] {
    CustomerController* guest = self.get();
    if (!guest) return;
    guest->RefreshCusInCurrentDic();
    if (guest->status != CharacterStatus::InRoom) guest->RemoveCusFromDic();
    if (OrderPanel* panel = guest->bubble.get()) panel->HandleNextAction(false);
  });
  GamePlayManager* level = GamePlayManager::Instance();
  if (!level) return;
  // Before check-in a miss is reported twice, as a missed key and as a missed order.
  if (!IsReceiveRoom()) level->HandleMissKey();
  level->HandleMissOrder();
}

void CustomerController::AfterOrder(bool served) {
  if (IsInRoom()) {
    HideCus();
    SetRoomStatus(ItemStatus::CheckIn, "checkedin");
  }
  if (served) {
    if (IsNotHaveFood())
      GoOut();
    else
      GetActionByOrder();
    return;
  }
  if (IsGoOutIfMissOrder() || IsNotHaveFood()) {
    GoOut();
    return;
  }
  if (currentFoodInfor && currentFoodInfor->missOrderGoToOrder && !currentFoodInfor->missOrderGoToOrder->empty()) {
    bool left = false;
    // Called before MoveToCustomOrder returns, so `left` can be taken by reference. When the code
    // is not in the list, a guest with a room goes on to the next step and one without a room
    // leaves.
    MoveToCustomOrder(*currentFoodInfor->missOrderGoToOrder, [this, &left] {
      if (IsReceiveRoom()) return;
      GoOut();
      left = true;
    });
    // Without this return the guest would start another step while walking out.
    if (left) return;
  }
  GetActionByOrder();
}

// Moves the index only; the caller starts the step. The search begins at 0, so it can go back to
// earlier steps, and of equal codes the first wins: in A, B, B the code B gives 1.
void CustomerController::MoveToCustomOrder(const std::string& code, const std::function<void()>& onNotContainFood) {
  for (size_t i = 0; i < dataBaseFood.size(); ++i)
    if (dataBaseFood[i] == code) {
      currentFoodIndex = static_cast<int>(i);
      return;
    }
  if (onNotContainFood) onNotContainFood();
}

void CustomerController::GoOut() {
  PlayWalk();
  RemoveCusFromDic();
  const FoodInfor* step = ExitStep();
  // missOrder holds from a miss until an order is served, so the exit follows the outcome of the
  // last order.
  const int exit = !step ? -1 : (missOrder ? step->missOrderGoToId : step->doneOrderGoToId);
  if (exit == -1) {
    LogManager::LogError("Err: Go Out id == -1 cusname " + gameObject()->name());
    return;
  }
  engine::Ref<CustomerController> self(this);
  MoveCharacter(
      exit,
      [self] {
        if (CustomerController* guest = self.get()) guest->DestroyCus(false);
      },
      false);
}

}  // namespace GamePlay
