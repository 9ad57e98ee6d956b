/*
 * Clears and formats per-level figures and reads stored progress, keeping no state beyond the
 * counters.
 */
#include "level/game_support.h"

#include "foundation/data/data_manager.h"

namespace GamePlay {

void GameSupport::Reset() {
  countUsingNSC = 0;
  countUsingMagicWand = 0;
  countUsingMusicShow = 0;
}

std::string GameSupport::GetTimeFormat(int seconds) {
  if (seconds < 60) return std::to_string(seconds);
  const int rest = seconds % 60;
  // 61 leaves rest 1, giving "1:01"; 75 leaves 15, giving "1:15".
  return std::to_string(seconds / 60) + (rest > 9 ? ":" : ":0") + std::to_string(rest);
}

bool GameSupport::IsFirstTimePlay() { return DataManager::Get()->GetDataHotel(1)->Level() == 0; }

}  // namespace GamePlay
