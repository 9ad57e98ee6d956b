#pragma once

#include "platform/engine/run_static.h"

namespace GamePlay {

// The level manager. Minimal: only the shared statics of the level in play
// exist so far.
class GamePlayManager {
 public:
  static inline engine::RunStatic<int> currentHotel{[] { return 1; }};
  static inline engine::RunStatic<int> currentLevel{[] { return 1; }};
  static inline engine::RunStatic<int> currentRegion{[] { return 1; }};
};

}  // namespace GamePlay
