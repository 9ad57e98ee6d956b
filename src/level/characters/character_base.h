#pragma once

#include <functional>
#include <string>
#include <vector>

#include "level/characters/char_type.h"
#include "level/floor/character_status.h"
#include "level/floor/food_infor.h"
#include "level/path/path_move_data.h"
#include "platform/animation/skeleton_graphic.h"
#include "platform/core/math.h"
#include "platform/engine/component.h"
#include "platform/engine/entity.h"
#include "platform/json/record.h"
#include "platform/tween/tween.h"
#include "platform/ui/canvas.h"

namespace GamePlay {

// Base of the guests and the two staff members: a character that stands on
// a vertex of its walking network and moves only by walks along it. A walk
// is a pausable sequence of linear legs timed by exact length / speed /
// the floor's scale; each leg turns the character to face its direction
// and applies the leg's authored drawing order and animation. While
// enabled, the character pauses and resumes with the level.
class CharacterBase : public engine::Component {
 public:
  CharType charType = CharType::Customer;
  engine::Ref<engine::SkeletonGraphic> currSkeleton;
  engine::Ref<engine::Canvas> canvas;  // its sorting order is the character's drawing order
  int startIndex = 0;                  // the vertex it stands on; a walk's start
  CharacterStatus status = CharacterStatus::None;
  std::vector<engine::Vector3> arrPath;
  std::vector<int> _listIndexMove;
  float speedCharacter = 3;
  std::string pathMoveName;
  engine::Sequence mySequence;
  engine::Vector3 startPos;
  bool listener = false;
  int layerDefault = 0;

  JSON_FIELDS_BEGIN(CharacterBase)
  JSON_FIELD(charType)
  JSON_FIELD(currSkeleton)
  JSON_FIELD(canvas)
  JSON_FIELD(startIndex)
  JSON_FIELDS_END

  virtual void OnPauseGame();
  virtual void OnUnPause();
  // Takes the network, stands on vertex startIndex and takes the base drawing order.
  virtual void SetUpWhenStart(int _layer, const std::string& pathName);
  // Stands on that vertex; startIndex is the caller's to set.
  virtual void SetPositonByIndex(int indexPos);
  virtual void SetLayer(const LayerData& layer);
  virtual void SetToDefaultPos();
  // Walks to position id `endId`; `onComplete` runs on arrival, at once when
  // already there or when no walk can be found. A walk still running is
  // left to end by itself.
  virtual void MoveCharacter(int endId, std::function<void()> onComplete, bool recheckPositon);
  // Faces right exactly when the next x is not left of the current one.
  virtual void CheckFaceDirection(float currentPosX, float nextPosX);
  virtual void SetAnimByPositon(const LayerData& layer, std::function<void()> onSetAnim);
  // Stops the walk where the character is, without its callbacks; startIndex becomes 0.
  virtual void Kill();

  void CheckOrderInLayer(int startIndex, int endIndex);
  // A new name restarts the skeleton on it; the running name is left playing.
  void SetAnimation(const std::string& animName, bool loop);
  void SetFlipXDirection(bool flipX);
  // An extra animation on another track of the skeleton.
  void SetMixAnimation(int track, const std::string& name, bool loop);
  // The length of a named animation, 0 without a skeleton.
  float AnimationLength(const std::string& name) const;
  // Lowers the drawing order (guests standing back in a queue).
  void RecheckLayerByIndexInDic(int layerSub, const FoodInfor* foodInfor = nullptr);
  void SetStatus(CharacterStatus value) { status = value; }
  std::vector<engine::Vector3> GetListPosition() const;
  // The current drawing order.
  int SortingOrder() const;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void SetSortingOrder(int order);
};

}  // namespace GamePlay
