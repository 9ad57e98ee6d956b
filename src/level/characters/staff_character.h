#pragma once

#include <functional>
#include <vector>

#include "level/characters/bubble_mainchar.h"
#include "level/characters/character_base.h"
#include "level/items/item_status.h"
#include "platform/engine/object.h"
#include "platform/json/record.h"
#include "platform/tween/tween.h"
#include "platform/ui/canvas.h"

namespace GamePlay {

// What both staff members share: the queue of tapped places worked head
// first (one action at a time, each started by the per-frame check while
// the staff member is free), its markers, the refusals, the work pose, the
// SuperStaff speed and the reset between levels.
class StaffCharacter : public CharacterBase {
 public:
  std::vector<int> listCachePositionMove;  // queued position ids, head first
  engine::Tween tweenHandFull;
  engine::Tween tweenDontHaveItem;
  engine::Ref<BubbleMainchar> bubble;
  engine::Ref<engine::Object> flashFx;  // the SuperStaff effect
  engine::Ref<engine::Canvas> lightFx;
  engine::Ref<engine::Canvas> lightFx2;

  JSON_FIELDS_BEGIN(StaffCharacter)
  JSON_BASE(CharacterBase)
  JSON_FIELD(bubble)
  JSON_FIELD(flashFx)
  JSON_FIELD(lightFx)
  JSON_FIELD(lightFx2)
  JSON_FIELDS_END

  // The queue holds maxCacheCharPosition entries or more; items refuse taps then.
  bool IsMaxCachePosition() const;
  bool IsContainPositon(int posId) const;
  // Appends a place (the same one may come several times) and shows its marker.
  void CachePositon(int posId);
  int GetNumPositon() const { return static_cast<int>(listCachePositionMove.size()); }
  // Drops the head and moves the markers up.
  void RemoveCachePosition();
  // Cancels every queued entry of that place.
  void RemoveCachePositionWithId(int posId);
  void ClearCachePositon() { listCachePositionMove.clear(); }
  // The dispatch of the head found no item to take it.
  void ReleaseAction();
  // Works the head of the queue (which stays queued until the walk there ends).
  void NextAction();

  // "Run" to the place; on arrival the head is dropped, then `onComplete` runs.
  void MoveCharacter(int endId, std::function<void()> onComplete, bool recheckPositon) override;
  // Refusal for a missing item or guest: "Fail", then free again.
  void HandleDontHaveItem();
  // The work pose while an item times the work.
  void DoingInTime(float timeDoing);
  // Back to idle after an action; the caller sets the status.
  virtual void SetAnimationAfterDoing();
  // Free, idle, and the speed of the level's boosters.
  void SetStatusDefault();
  // SuperStaff switched on during the level: the walk in progress goes on at
  // half pace, every later one at the boosted speed.
  void UsingStaffRuntime();
  bool IsBoosted() const;
  // Level reset: every wait stopped, the queue and its markers emptied,
  // back on the start vertex.
  virtual void Refresh();

  void OnPauseGame() override;
  void OnUnPause() override;
  void SetLayer(const LayerData& layer) override;
  void SetUpWhenStart(int _layer, const std::string& pathName) override;

  // The marker target and the queue's dispatch of this staff member.
  virtual TargetItem Target() const = 0;

 protected:
  void OnEnable() override;
  void Update() override;
  virtual void Dispatch(int posId) = 0;
  virtual void HideHeldItems() {}
  virtual void ShowHeldItems() {}
  virtual void ApplyHandPoses() {}
  virtual void TellTutorialActionDone() {}
  virtual int LayerOffset(const LayerData& layer) const = 0;
  // "Fail" once, then free, idle and the bubble hidden.
  void Refuse(engine::Tween& slot);
  float SpeedOfLevel() const;

 private:
  int homeIndex_ = 0;  // the vertex it was placed on when made
};

}  // namespace GamePlay
