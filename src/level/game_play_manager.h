#pragma once

#include "foundation/singleton/singleton_once.h"
#include "platform/engine/run_static.h"

namespace GamePlay {

// The level manager. Minimal: the shared statics of the level in play, the
// in-level flag and the floor clean-up entry exist so far.
class GamePlayManager : public SingletonOnce<GamePlayManager> {
 public:
  static inline engine::RunStatic<int> currentHotel{[] { return 1; }};
  static inline engine::RunStatic<int> currentLevel{[] { return 1; }};
  static inline engine::RunStatic<int> currentRegion{[] { return 1; }};

  // From the start of a level until it is reset (also while its result popup is open).
  bool IsInGame() const { return inGame; }
  // Drops the current hotel's floor and level caches. No floor exists yet:
  // it only counts its calls.
  void CleanEveryThing() { ++cleanCalls; }

  bool inGame = false;
  int cleanCalls = 0;
};

}  // namespace GamePlay
