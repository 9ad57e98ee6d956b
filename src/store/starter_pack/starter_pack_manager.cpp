#include "store/starter_pack/starter_pack_manager.h"

STARTER_PACK StarterPackManager::GetAvailablePack(int, int& timeLeft, bool& autoPopup) {
  timeLeft = 0;
  autoPopup = false;
  return STARTER_PACK::NONE;
}

bool StarterPackManager::CanShowStarterPackButton(int, int& timeLeft, STARTER_PACK& type) {
  timeLeft = 0;
  type = STARTER_PACK::NONE;
  return false;
}
