/*
 * Adds carrying hands to the shared queue worker. listHand is the state: the take, change and
 * remove methods edit it and pass most changes on to the on-screen hand buttons, while
 * MixAnimation turns it into poses on animation tracks 1 and 2. Hiding the hands only switches
 * their objects off, so the items survive a refusal or a work pose and can be shown again. Taking
 * or swapping an item does not redo the pose by itself; that waits for a call that ends in
 * MixAnimation.
 */
#include "level/characters/player_controller.h"

#include "foundation/utils/log_manager.h"
#include "level/characters/main_char_anim.h"
#include "level/floor/game_play_config.h"
#include "level/game_play_manager.h"
#include "level/items/interact_item_manager.h"
#include "level/tutorial/tut_model.h"
#include "level/tutorial/tutorial_controller.h"
#include "level/ui/hand_ui_controller.h"
#include "platform/engine/object.h"
#include "platform/engine/run_static.h"
#include "platform/templates/component_registry.h"
#include "platform/tween/tweens.h"

ENGINE_REGISTER_COMPONENT_AS("PlayerController", GamePlay::PlayerController);

namespace GamePlay {

namespace {
engine::RunStatic<engine::Ref<PlayerController>> playerInstance;
}

PlayerController* PlayerController::Instance() { return playerInstance->get(); }

void PlayerController::OnEnable() {
  // Set before the base runs, so that code called from there already finds this instance.
  playerInstance.get() = engine::Ref<PlayerController>(this);
  StaffCharacter::OnEnable();
}

void PlayerController::Dispatch(int posId) {
  // Without a manager nothing would free the character: the status would stay Working, and Update
  // starts work only when it is Free.
  if (InteractItemManager* items = InteractItemManager::Instance())
    items->GetActionMainCharByPosId(posId);
  else
    ReleaseAction();
}

void PlayerController::TakeItemToHand(const FoodInfor& food) {
  HandUiController* buttons = HandUiController::Instance();
  bool taken = false;
  for (size_t i = 0; i < listHand.size(); ++i) {
    HandInfor* hand = listHand[i].get();
    if (!hand || hand->isTake) continue;
    hand->gameObject()->SetActive(true);
    hand->Take(food);
    // The list index doubles as the button index, so listHand must keep the buttons' order.
    if (buttons) buttons->LoadFoodToHand(static_cast<int>(i), food);
    taken = true;
    break;
  }
  if (!taken) LogManager::Log("truong hop full hand");
  // Runs even when nothing was taken, since held items may have been hidden by a refusal or a work
  // pose.
  CheckShowHandBeforeState();
}

void PlayerController::ChangeItemInHand(const std::string& itemFrom, const FoodInfor& food) {
  for (size_t i = 0; i < listHand.size(); ++i) {
    HandInfor* hand = listHand[i].get();
    // Both hands may hold the same item; only the first match is swapped.
    if (!hand || !hand->isTake || hand->itemName != itemFrom) continue;
    hand->gameObject()->SetActive(true);
    hand->Take(food);
    if (HandUiController* buttons = HandUiController::Instance()) buttons->LoadFoodToHand(static_cast<int>(i), food);
    return;
  }
}

void PlayerController::RemoveHandItem(const std::string& itemName) {
  for (const engine::Ref<HandInfor>& ref : listHand) {
    HandInfor* hand = ref.get();
    if (!hand || !hand->isTake || hand->itemName != itemName) continue;
    if (HandUiController* buttons = HandUiController::Instance()) {
      // The button is picked by handType here, not by list index, and anything but Right counts as
      // left.
      if (hand->handType == HandType::Right)
        buttons->HideHandRight();
      else
        buttons->HideHandLeft();
    }
    hand->RevokeHand();
    return;
  }
}

bool PlayerController::CheckHasItem(const std::string& itemName) const {
  for (const engine::Ref<HandInfor>& ref : listHand)
    if (const HandInfor* hand = ref.get(); hand && hand->isTake && hand->itemName == itemName) return true;
  return false;
}

bool PlayerController::CheckHandIsFull() const {
  int holding = 0;
  for (const engine::Ref<HandInfor>& ref : listHand)
    if (const HandInfor* hand = ref.get(); hand && hand->isTake) ++holding;
  return holding == 2;
}

std::vector<std::string> PlayerController::HeldItems() const {
  std::vector<std::string> held;
  for (const engine::Ref<HandInfor>& ref : listHand) {
    const HandInfor* hand = ref.get();
    // Free and null hands still add an entry, so an item in the second hand alone gives an empty
    // string and then its code, and positions keep matching listHand.
    held.push_back(hand && hand->isTake ? hand->itemName : "");
  }
  return held;
}

void PlayerController::RemoveHand(int index) {
  if (index < 0 || index >= static_cast<int>(listHand.size())) return;
  HandInfor* hand = listHand[index].get();
  if (!hand || !hand->isTake) return;
  hand->RevokeHand();
  // While the character is working its current animation is left alone, because
  // SetAnimationAfterDoing would replace it with idle.
  if (status == CharacterStatus::Free) SetAnimationAfterDoing();
  if (GamePlayManager* level = GamePlayManager::Instance()) level->HandleTrashItem();
}

void PlayerController::HideAllHandCurrent() {
  for (const engine::Ref<HandInfor>& ref : listHand)
    if (HandInfor* hand = ref.get(); hand && hand->isTake) hand->gameObject()->SetActive(false);
}

void PlayerController::CheckShowHandBeforeState() {
  for (const engine::Ref<HandInfor>& ref : listHand)
    if (HandInfor* hand = ref.get(); hand && hand->isTake) hand->gameObject()->SetActive(true);
}

void PlayerController::MixAnimation() {
  engine::SkeletonGraphic* body = currSkeleton.get();
  if (!body) return;
  const char* poses[2] = {MainCharAnim::HandLeft, MainCharAnim::HandRight};
  engine::BoneFollower* bones[2] = {boneLeft.get(), boneRight.get()};
  for (int side = 0; side < 2; ++side) {
    const HandInfor* holding = nullptr;
    for (const engine::Ref<HandInfor>& ref : listHand)
      if (const HandInfor* hand = ref.get();
          hand && hand->isTake && hand->handType == (side == 0 ? HandType::Left : HandType::Right))
        holding = hand;
    const int track = side + 1;
    if (!holding) {
      body->animationState().ClearTrack(track);
      continue;
    }
    body->animationState().SetAnimation(track, poses[side], true);
    if (engine::BoneFollower* bone = bones[side]) {
      if (holding->currentFood) bone->offset = holding->currentFood->offsetHand;
      bone->Initialize();
    }
  }
  // Clearing a track leaves the bones where its last pose put them, so the skeleton goes back to
  // its setup pose and the tracks still playing pose it afresh.
  body->SetToSetupPose();
}

void PlayerController::HandleHandFull() {
  if (BubbleMainchar* b = bubble.get()) b->ShowBubbleHand();
  // The items come back through SetAnimationAfterDoing when the refusal ends.
  HideAllHandCurrent();
  Refuse(tweenHandFull);
}

void PlayerController::SetMainCharTut(const MainCharStartInfor& infor) {
  if (infor.startIndex != -1) {
    // Refresh puts back the vertex recorded at setup, so this start lasts only until a reset.
    startIndex = infor.startIndex;
    SetPositonByIndex(startIndex);
  }
  // Empty and unknown codes are skipped. The hands are not emptied first, so the items go to
  // whichever hands are free.
  if (const GamePlayConfig* config = GamePlayConfig::Instance())
    for (const std::string& code : {infor.nameCodeHand1, infor.nameCodeHand2})
      if (const FoodInfor* food = code.empty() ? nullptr : config->GetFoodInforByNameCode(code)) TakeItemToHand(*food);
  SetAnimationAfterDoing();
}

void PlayerController::TellTutorialActionDone() {
  if (TutorialController* tutorial = TutorialController::Instance()) tutorial->OnMainCharFinishActionEvent();
}

void PlayerController::CheckFaceDirection(float currentPosX, float nextPosX) {
  CharacterBase::CheckFaceDirection(currentPosX, nextPosX);
  MixAnimation();
}

void PlayerController::SetAnimByPositon(const LayerData& layer, std::function<void()> onSetAnim) {
  engine::Ref<PlayerController> self(this);
  CharacterBase::SetAnimByPositon(layer, [self, onSetAnim] {
    // The caller's callback may set an animation, so the hand poses go on after it.
    if (onSetAnim) onSetAnim();
    if (PlayerController* player = self.get()) player->MixAnimation();
  });
}

void PlayerController::PlayEnd(const char* anim, bool loop, const std::function<void()>& onFinish) {
  HideAllHandCurrent();
  SetAnimation(anim, loop);
  // A second call cancels the first one's onFinish. The delay is one pass of the animation, so a
  // looping Win goes on playing after onFinish has run.
  tweenEnd_.Kill();
  tweenEnd_ = engine::Tweens::DelayedCall(this, AnimationLength(anim), [onFinish] {
    if (onFinish) onFinish();
  });
}

void PlayerController::PlayAnimWin(const std::function<void()>& onFinish) {
  PlayEnd(MainCharAnim::Win, true, onFinish);
}

void PlayerController::PlayAnimLose(const std::function<void()>& onFinish) {
  PlayEnd(MainCharAnim::Lose, false, onFinish);
}

void PlayerController::RefreshPlayer() {
  // A pending end callback must not fire into the reset level.
  tweenEnd_.Kill();
  StaffCharacter::Refresh();
  for (const engine::Ref<HandInfor>& ref : listHand)
    if (HandInfor* hand = ref.get()) hand->RevokeHand();
  if (HandUiController* buttons = HandUiController::Instance()) buttons->HideAllHand();
  if (engine::SkeletonGraphic* body = currSkeleton.get()) {
    body->animationState().ClearTrack(1);
    body->animationState().ClearTrack(2);
  }
}

}  // namespace GamePlay
