/*
 * Keeps the books of a guest's visit: orders at set-up, then coins, likes and smiles, and a full
 * reset at the end. SetUpCus opens the visit; DestroyCus clears its fields, tweens and bubble
 * before it deactivates the object. In between, SetRoomInfor stores the room and leads to the
 * check-in payment, and the AddCoin methods price by the bubble's current status. Without a level
 * or a bubble those methods pay nothing.
 */
#include "level/characters/customer_controller.h"

#include "foundation/utils/game_utils_hotels.h"
#include "level/characters/customer_anim.h"
#include "level/effects/effect_manager.h"
#include "level/floor/customer_manager.h"
#include "level/game_play_data_manager.h"
#include "level/game_play_manager.h"
#include "level/items/interact_item_manager.h"
#include "level/items/interact_to_move.h"
#include "level/rules/api_manager_prices.h"
#include "level/tutorial/tutorial_controller.h"
#include "platform/engine/object.h"
#include "platform/templates/component_registry.h"
#include "screens/audio/audio_manager.h"

ENGINE_REGISTER_COMPONENT_AS("CustomerController", GamePlay::CustomerController);

// The guest's visit set-up, its gains, its pool life and its pause.
namespace GamePlay {

void CustomerController::SetUpCus(const std::vector<std::string>& codes) {
  // Added per visit and not on enabling; OnDisable takes it off again, so set-up and deactivation
  // come in pairs.
  GamePlayManager::onUsingRocket->Add(engine::Action<>(this, &CustomerController::OnUsingRocket));
  cusJustSleep = false;
  dataBaseFood = codes;
  GetActionByOrder();
  // A guest set up during a pause has missed the pause event, so it is paused by hand. This
  // follows GetActionByOrder so that tweens already started by then are held too; the level's
  // resume event releases them.
  if (const GamePlayManager* level = GamePlayManager::Instance(); level && level->IsPause()) OnPauseGame();
  if (OrderPanel* panel = bubble.get())
    TutorialController::onUnPauseTimeCus->Add(engine::Action<>(panel, &OrderPanel::UnPauseTween));
}

void CustomerController::OnDisable() {
  // The base removes the pause and resume listeners; without this call the override would leave
  // them attached.
  CharacterBase::OnDisable();
  GamePlayManager::onUsingRocket->Remove(engine::Action<>(this, &CustomerController::OnUsingRocket));
  if (OrderPanel* panel = bubble.get())
    TutorialController::onUnPauseTimeCus->Remove(engine::Action<>(panel, &OrderPanel::UnPauseTween));
}

bool CustomerController::BubbleIsActive() const {
  const OrderPanel* panel = bubble.get();
  return panel && panel->IsShowing();
}

InteractToMove* CustomerController::RoomItem() {
  // Looked up on first use and kept until the room changes or the visit ends. A lookup that finds
  // nothing is repeated on the next call.
  if (!roomUI && IsReceiveRoom())
    if (const InteractItemManager* items = InteractItemManager::Instance())
      roomUI = engine::Ref<InteractToMove>(
          items->GetItemWithPosIdAndNameCode(roomInfor.roomName.value_or(""), roomInfor.roomPositionId));
  return roomUI.get();
}

void CustomerController::SetRoomStatus(ItemStatus value, const char* look) {
  InteractToMove* room = RoomItem();
  if (!room) return;  // a floor without the room item: its look is skipped
  room->ChangeStatus(value);
  // A null look changes the status alone.
  if (look) room->RunAnim(look);
}

void CustomerController::SetRoomInfor(const RoomInfor& room, bool ignoreAddKey) {
  roomInfor = room;
  // The cached item belongs to the previous room, so RoomItem has to search again.
  roomUI.reset();
  // With ignoreAddKey the room is only stored: no key, no match and no check-in coins.
  if (ignoreAddKey) return;
  GamePlayManager* level = GamePlayManager::Instance();
  if (!level) return;
  level->AddKeysRoom();
  // Both sides need a value: a room without an order code never matches, even when the guest has
  // no order either.
  if (currentFoodInfor && room.nameCodeOrder && room.nameCodeOrder == currentFoodInfor->nameCode) {
    level->AddMatchKey();
    ShowEffect(EffectType::ThankYou, 0);
  }
  AddCoinCheckIn();
}

void CustomerController::AddCoinCheckIn() {
  GamePlayManager* level = GamePlayManager::Instance();
  const OrderPanel* panel = bubble.get();
  if (!level || !panel) return;
  // The same test as in SetRoomInfor, here only to tell the price calculation about a match.
  const bool matched =
      currentFoodInfor && roomInfor.nameCodeOrder && roomInfor.nameCodeOrder == currentFoodInfor->nameCode;
  const int coins = APIManager::GetPriceRoomCheckIn(roomInfor, panel->status, matched);
  level->AddCoin(coins);
  CheckToAddLike();
  ShowEffect(EffectType::AddCoin, coins);
}

void CustomerController::AddCoinCheckOut() {
  GamePlayManager* level = GamePlayManager::Instance();
  const OrderPanel* panel = bubble.get();
  if (!level || !panel) return;
  const int coins = APIManager::GetPriceRoomCheckOut(roomInfor, panel->status);
  level->AddCoin(coins);
  CheckToAddLike();
  // The smile is granted here and not at check-in or on serving food.
  CheckToAddSmile();
  ShowEffect(EffectType::AddCoin, coins);
}

void CustomerController::AddCoinServeFood(const FoodInfor& food) {
  GamePlayManager* level = GamePlayManager::Instance();
  const OrderPanel* panel = bubble.get();
  if (!level || !panel) return;
  const int coins = APIManager::GetPriceFood(food, panel->status);
  level->AddCoin(coins);
  ShowEffect(EffectType::AddCoin, coins);
  CheckToAddLike();
}

void CustomerController::CheckToAddLike() {
  const OrderPanel* panel = bubble.get();
  // The mood counts at the moment of payment, so a bubble that has left Happy earns coins but no
  // like.
  if (!panel || panel->status != BubbleStatus::Happy) return;
  if (!GameUtils::IsFeatureUnlocked(GamePlayDataManager::generalData->unlockLike)) return;
  if (GamePlayManager* level = GamePlayManager::Instance()) level->AddLike();
  ShowEffect(EffectType::AddLike, 0);
}

void CustomerController::CheckToAddSmile() {
  // cusSmile is set back to true by DestroyCus, so a reused guest starts with its smile available.
  if (!cusSmile || !GameUtils::IsFeatureUnlocked(GamePlayDataManager::generalData->unlockSmile)) return;
  if (GamePlayManager* level = GamePlayManager::Instance()) level->AddSmile();
  ShowEffect(EffectType::AddSmile, 0);
}

void CustomerController::ShowEffect(EffectType type, int number) {
  EffectManager* effects = EffectManager::Instance();
  OrderPanel* panel = bubble.get();
  if (!effects || !panel) return;
  // The number is the coin amount for AddCoin; the other effects raised here pass 0.
  effects->CreatAnim(type, panel->transform(), number, isMale);
}

void CustomerController::PlaySoundHappy() {
  if (soundHappy && !soundHappy->empty()) AudioManager::Instance()->PlayAudio(*soundHappy);
}

void CustomerController::PlaySoundAngry() {
  if (soundAngry && !soundAngry->empty()) AudioManager::Instance()->PlayAudio(*soundAngry);
}

// Scaling to zero keeps the object active, so OnDisable does not run and the listeners stay
// attached.
void CustomerController::HideCus() { transform()->set_localScale({0, 0, 1}); }

void CustomerController::ShowCus() {
  const CustomerManager* guests = CustomerManager::Instance();
  // The scale comes from the guest manager, not from the value before HideCus; without a manager
  // it is 1.
  const float s = guests ? guests->cusScale : 1.0f;
  transform()->set_localScale({s, s, 1});
}

void CustomerController::PlayWalk() { SetAnimation(CustomerAnim::Walk, true); }

void CustomerController::DestroyCus(bool forceDestroy) {
  isInRoom = false;
  indexInDic = -1;
  currentDic.clear();
  dataBaseFood.clear();
  currentFoodInfor.reset();
  lastFoodInfor_.reset();
  currentFoodIndex = 0;
  cusSmile = true;
  roomInfor = RoomInfor{};
  roomUI.reset();
  if (OrderPanel* panel = bubble.get()) {
    panel->HideUI();
    panel->RefreshOrder();
    panel->gameObject()->SetActive(false);
  }
  missOrder = false;
  flagShowOrder = false;
  status = CharacterStatus::CheckIn;
  // Killed so that a delayed step of this visit cannot fire during the next one on the same
  // object.
  tweenOrderDelay.Kill();
  tweenOrderFirstRoom.Kill();
  tweenOrderDone.Kill();
  tweenMissOrder.Kill();
  // Ends a running walk without its arrival callback and puts startIndex back to 0 for the next
  // visit.
  Kill();
  // Deactivation runs OnDisable, which drops the rocket, pause and bubble listeners.
  gameObject()->SetActive(false);
  // The level is told last, when the guest is already cleared. A forced removal skips this, so it
  // does not count as a guest going out.
  if (!forceDestroy)
    if (GamePlayManager* level = GamePlayManager::Instance()) level->HandleCusGoOut();
}

void CustomerController::OnPauseGame() {
  // The base holds the walk and the skeleton; the four order tweens and the bubble are held here,
  // and OnUnPause must release the same set.
  CharacterBase::OnPauseGame();
  tweenOrderDelay.Pause();
  tweenOrderFirstRoom.Pause();
  tweenOrderDone.Pause();
  tweenMissOrder.Pause();
  if (OrderPanel* panel = bubble.get()) panel->PauseTween();
}

void CustomerController::OnUnPause() {
  CharacterBase::OnUnPause();
  tweenOrderDelay.Play();
  tweenOrderFirstRoom.Play();
  tweenOrderDone.Play();
  tweenMissOrder.Play();
  if (OrderPanel* panel = bubble.get()) panel->UnPauseTween();
}

void CustomerController::OnUsingRocket() {
  if (OrderPanel* panel = bubble.get()) panel->OnUsingRocket();
}

void CustomerController::MoveCharacter(int endId, std::function<void()> onComplete, bool recheckPositon) {
  // Read at the start of each walk, so a changed guest speed takes effect from the next walk on.
  if (const CustomerManager* guests = CustomerManager::Instance()) speedCharacter = guests->cusSpeed;
  if (!recheckPositon) {
    CharacterBase::MoveCharacter(endId, std::move(onComplete), false);
    return;
  }
  engine::Ref<CustomerController> self(this);
  CharacterBase::MoveCharacter(
      endId,
      [self, onComplete = std::move(onComplete)] {
        // The caller's callback goes first and may end the guest, so the guest is looked up
        // afterwards. When there is nothing to walk, both steps run at once inside this call.
        if (onComplete) onComplete();
        if (CustomerController* guest = self.get()) guest->RecheckPositionByStartCome();
      },
      true);
}

}  // namespace GamePlay
