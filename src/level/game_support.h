#pragma once

namespace GamePlay {

// Helpers of the level in play. Minimal: only the first-run test exists so far.
class GameSupport {
 public:
  // True while hotel 1's stored level is 0: no level has ever been won.
  static bool IsFirstTimePlay();
};

}  // namespace GamePlay
