#pragma once

#include <string>

#include "platform/engine/run_static.h"

namespace GamePlay {

// Usage counters of the level in play, the clock's text and the first-run test.
class GameSupport {
 public:
  static inline engine::RunStatic<int> countUsingNSC;        // second chances bought
  static inline engine::RunStatic<int> countUsingMagicWand;  // Genies used
  static inline engine::RunStatic<int> countUsingMusicShow;  // Rockets used

  static void Reset();
  static void CountUsingNSC() { countUsingNSC = countUsingNSC.get() + 1; }
  static void CountUsingMagicWand() { countUsingMagicWand = countUsingMagicWand.get() + 1; }
  static void CountUsingMusicShow() { countUsingMusicShow = countUsingMusicShow.get() + 1; }
  // Seconds below 60 as a number, else minutes and two-digit seconds ("2:05"); no hours.
  static std::string GetTimeFormat(int seconds);
  // True while hotel 1's stored level is 0: no level has ever been won.
  static bool IsFirstTimePlay();
};

}  // namespace GamePlay
