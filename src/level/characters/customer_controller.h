#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "level/characters/character_base.h"
#include "level/characters/order_panel.h"
#include "level/floor/food_infor.h"
#include "level/floor/room_infor.h"
#include "level/items/item_status.h"
#include "platform/json/record.h"
#include "platform/tween/tween.h"
#include "screens/resources/effect_type.h"

namespace GamePlay {

class InteractToMove;

// A guest: it works through its step codes one step at a time. A step with
// a queue is walked to, queued in and ordered at when its turn comes; a
// step without one is done in the room the guest got at check-in. Each
// order runs in the bubble; a served order pays and moves the guest on, a
// missed one may make it leave, jump to another step or go on. With no step
// left it walks to an exit and returns to the pool.
class CustomerController : public CharacterBase {
 public:
  bool isMale = true;
  RoomInfor roomInfor;
  std::vector<std::string> dataBaseFood;  // the step codes in order
  int currentFoodIndex = 0;               // the next step to start
  std::optional<FoodInfor> currentFoodInfor;
  engine::Ref<OrderPanel> bubble;
  bool cusSmile = true;  // not Sad yet in this visit
  std::string currentDic;
  int indexInDic = -1;  // place in that queue, 0 = first
  engine::Tween tweenOrderDelay;
  engine::Tween tweenOrderFirstRoom;
  engine::Tween tweenOrderDone;
  engine::Tween tweenMissOrder;
  engine::Ref<InteractToMove> roomUI;
  bool flagShowOrder = false;
  bool missOrder = false;
  bool cusJustSleep = false;
  std::optional<std::string> soundHappy;
  std::optional<std::string> soundAngry;
  bool isInRoom = false;

  JSON_FIELDS_BEGIN(CustomerController)
  JSON_BASE(CharacterBase)
  JSON_FIELD(isMale)
  JSON_FIELD(bubble)
  JSON_FIELD(soundHappy)
  JSON_FIELD(soundAngry)
  JSON_FIELDS_END

  // Starts a visit with these step codes.
  void SetUpCus(const std::vector<std::string>& codes);
  // The guest gets a room: a key, a match key when it is the room it asked
  // for, and the check-in price (unless `ignoreAddKey`).
  void SetRoomInfor(const RoomInfor& room, bool ignoreAddKey);
  void AddCoinCheckIn();
  void AddCoinCheckOut();
  void AddCoinServeFood(const FoodInfor& food);
  // The order is served; `isShowHappy` plays the happy reaction first.
  void SetStatusServeDone(bool isShowHappy);
  // The bubble expired.
  void SetStatusMissOrder();
  void RemoveCusSmile() { cusSmile = false; }
  bool ReadyToSelect() const { return BubbleIsActive(); }
  bool BubbleIsActive() const;
  bool IsInRoom() const { return status == CharacterStatus::InRoom; }
  bool IsReceiveRoom() const { return roomInfor.roomPositionId != -1; }
  bool IsNotHaveFood() const { return currentFoodIndex >= static_cast<int>(dataBaseFood.size()); }
  // The order in play (the step being served), or nothing.
  const FoodInfor* GetPreviousFoodInfor() const { return currentFoodInfor ? &*currentFoodInfor : nullptr; }
  bool IsGoOutIfMissOrder() const { return currentFoodInfor && currentFoodInfor->missOrderGoOut; }
  void PlaySoundHappy();
  void PlaySoundAngry();
  void HideCus();
  void ShowCus();
  // Walks to the exit of its step and returns to the pool on arrival.
  void GoOut();
  // Back to the pool; unless forced, the level counts the guest as gone.
  void DestroyCus(bool forceDestroy);
  // Continues at the first step with that code; `onNotContainFood` when there is none.
  void MoveToCustomOrder(const std::string& code, const std::function<void()>& onNotContainFood);
  // The step engine: starts the next step.
  void GetActionByOrder();
  // What the guest does once an order was served or missed.
  void AfterOrder(bool served);

  // Leaves its queue, the members behind walking forward (taken by a vehicle).
  void LeaveQueue();

  // Queue hooks of the guest manager.
  void OnCusInDicRemove(const std::string& dicName, int indexRemove);
  void RecheckPositionByCusRemove();
  void RecheckBubble(int indexBubbleHide);
  void RecheckPositionByStartCome();
  void ShowBubbleOrder();

  void OnPauseGame() override;
  void OnUnPause() override;
  void OnUsingRocket();
  void MoveCharacter(int endId, std::function<void()> onComplete, bool recheckPositon) override;

  // The room item of the guest's room, looked up on first need.
  InteractToMove* RoomItem();
  // The step whose exits the guest takes: the current one, else the last finished one.
  const FoodInfor* ExitStep() const;

 protected:
  void OnDisable() override;

 private:
  int SlotCount() const;
  int SlotFor(int place) const;
  void AddCusToDic();
  void RemoveCusFromDic();
  void RefreshCusInCurrentDic();
  void ActiveBubble();
  void ActiveBubbleBig();
  void CallOrderDelay();
  void ArriveInRoom();
  void CheckToAddLike();
  void CheckToAddSmile();
  // The room item takes that status and, when given, that look.
  void SetRoomStatus(ItemStatus value, const char* look = nullptr);
  // The floating effect of a gain at the bubble (drawn by the level's effect manager).
  void ShowEffect(EffectType type, int number);
  void PlayWalk();
  // Asks the floor's vehicles to take this guest away from the front of its queue.
  void CallMover();

  std::optional<FoodInfor> lastFoodInfor_;  // the step finished before the current one
};

}  // namespace GamePlay
