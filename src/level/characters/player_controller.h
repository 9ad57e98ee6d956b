#pragma once

#include <functional>
#include <string>
#include <vector>

#include "level/characters/hand_infor.h"
#include "level/characters/staff_character.h"
#include "platform/animation/bone_follower.h"
#include "platform/json/record.h"

namespace GamePlay {

struct MainCharStartInfor;

// The main character: works its queue of tapped places and carries up to
// two items, one per hand (element 0 the left hand, 1 the right).
class PlayerController : public StaffCharacter {
 public:
  std::vector<engine::Ref<HandInfor>> listHand;
  engine::Ref<engine::BoneFollower> boneLeft;
  engine::Ref<engine::BoneFollower> boneRight;

  JSON_FIELDS_BEGIN(PlayerController)
  JSON_BASE(StaffCharacter)
  JSON_FIELD(listHand)
  JSON_FIELD(boneLeft)
  JSON_FIELD(boneRight)
  JSON_FIELDS_END

  // The main character enabled last, or nothing.
  static PlayerController* Instance();

  // The first free hand takes the item; with both full nothing is taken.
  void TakeItemToHand(const FoodInfor& food);
  // The first hand holding `itemFrom` holds `food` instead.
  void ChangeItemInHand(const std::string& itemFrom, const FoodInfor& food);
  void RemoveHandItem(const std::string& itemName);
  bool CheckHasItem(const std::string& itemName) const;
  bool CheckHandIsFull() const;
  // The hand button of that index was tapped: the item is thrown away.
  void RemoveHand(int index);
  void HideAllHandCurrent();
  void CheckShowHandBeforeState();
  // The carrying poses of the holding hands on tracks 1 and 2.
  void MixAnimation();
  // Refusal for full hands: the hand bubble and "Fail", then free again.
  void HandleHandFull();
  void PlayAnimWin(const std::function<void()>& onFinish);
  void PlayAnimLose(const std::function<void()>& onFinish);
  // Level reset: the queue, both hands and their poses emptied.
  void RefreshPlayer();
  // A tutorial step's start: stands on the record's vertex (unless -1) with
  // the named items in hand.
  void SetMainCharTut(const MainCharStartInfor& infor);
  // The item codes held, "" for a free hand (left, right).
  std::vector<std::string> HeldItems() const;

  TargetItem Target() const override { return TargetItem::MainChar; }
  void CheckFaceDirection(float currentPosX, float nextPosX) override;
  void SetAnimByPositon(const LayerData& layer, std::function<void()> onSetAnim) override;
  void Refresh() override { RefreshPlayer(); }

 protected:
  void OnEnable() override;
  void Dispatch(int posId) override;
  void HideHeldItems() override { HideAllHandCurrent(); }
  void ShowHeldItems() override { CheckShowHandBeforeState(); }
  void ApplyHandPoses() override { MixAnimation(); }
  int LayerOffset(const LayerData& layer) const override { return layer.layerMainChar; }
  void TellTutorialActionDone() override;

 private:
  void PlayEnd(const char* anim, bool loop, const std::function<void()>& onFinish);
  engine::Tween tweenEnd_;
};

}  // namespace GamePlay
