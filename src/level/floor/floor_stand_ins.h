#pragma once

#include <functional>

#include "foundation/singleton/singleton_once.h"
#include "platform/engine/component.h"
#include "platform/json/record.h"

// Floor components the level life cycle calls, minimal until the walking
// network and the staff land: they hold no network and play no animation.
namespace GamePlay {

// The walking networks of the floor.
class PathController : public SingletonOnce<PathController> {
 public:
  JSON_FIELDS_BEGIN(PathController)
  JSON_FIELDS_END
  // Builds the networks' distance tables (there is no network yet).
  void CreatMatrixDistance() {}
};

// The main character. With no animation yet, a reaction completes at once.
class PlayerController : public engine::Component {
 public:
  JSON_FIELDS_BEGIN(PlayerController)
  JSON_FIELDS_END
  void PlayAnimWin(const std::function<void()>& onComplete) {
    if (onComplete) onComplete();
  }
  void PlayAnimLose(const std::function<void()>& onComplete) {
    if (onComplete) onComplete();
  }
  // Back to the start of a level (nothing to reset yet).
  void RefreshPlayer() {}
  // SuperStaff granted during the level (no walk to speed up yet).
  void UsingStaffRuntime() {}
};

// The receptionist.
class ReceptionistController : public engine::Component {
 public:
  JSON_FIELDS_BEGIN(ReceptionistController)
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
