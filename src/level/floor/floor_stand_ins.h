#pragma once

#include <functional>
#include <vector>

#include "foundation/singleton/singleton_once.h"
#include "level/characters/character_base.h"
#include "platform/engine/component.h"
#include "platform/engine/run_static.h"
#include "platform/json/record.h"

// Floor components the level life cycle calls, minimal until the staff
// land: the staff members stand where the floor puts them, keep a queue of
// places nothing fills yet and play no reaction.
namespace GamePlay {

// What both staff members share until their own work exists: the instance
// enabled last, the queue of places, the release after a dispatch that
// found no taker, and standing idle and free when shown.
template <class T>
class StaffStandIn : public CharacterBase {
 public:
  std::vector<int> listCachePositionMove;  // queued position ids, head first

  static T* Instance() { return instance->get(); }

  // Drops the head of the queue.
  void RemoveCachePosition() {
    if (!listCachePositionMove.empty()) listCachePositionMove.erase(listCachePositionMove.begin());
  }
  // The dispatch of the queue head found no item to take it.
  void ReleaseAction() {
    RemoveCachePosition();
    SetStatus(CharacterStatus::Free);
  }

 protected:
  void OnEnable() override {
    instance = engine::Ref<T>(static_cast<T*>(this));
    SetStatus(CharacterStatus::Free);
    SetAnimation("Idle", true);
    CharacterBase::OnEnable();
  }

 private:
  static inline engine::RunStatic<engine::Ref<T>> instance;
};

// The main character. With no animation yet, a reaction completes at once.
class PlayerController : public StaffStandIn<PlayerController> {
 public:
  JSON_FIELDS_BEGIN(PlayerController)
  JSON_BASE(CharacterBase)
  JSON_FIELDS_END

  void PlayAnimWin(const std::function<void()>& onComplete) {
    if (onComplete) onComplete();
  }
  void PlayAnimLose(const std::function<void()>& onComplete) {
    if (onComplete) onComplete();
  }
  // Back to the start of a level.
  void RefreshPlayer() { listCachePositionMove.clear(); }
  // SuperStaff granted during the level (no walk to speed up yet).
  void UsingStaffRuntime() {}
};

// The receptionist.
class ReceptionistController : public StaffStandIn<ReceptionistController> {
 public:
  JSON_FIELDS_BEGIN(ReceptionistController)
  JSON_BASE(CharacterBase)
  JSON_FIELDS_END

  void PlayAnimWin() {}
  void PlayAnimLose() {}
  void UsingStaffRuntime() {}
};

// The queue markers of the main character's actions.
class PositonCheckManager : public SingletonOnce<PositonCheckManager> {
 public:
  JSON_FIELDS_BEGIN(PositonCheckManager)
  JSON_FIELDS_END
  void HideAll() {}
};

}  // namespace GamePlay
