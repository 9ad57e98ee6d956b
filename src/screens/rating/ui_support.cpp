#include "screens/rating/ui_support.h"

#include "foundation/data/data_manager.h"

void UISupport::CountPlayRate() {
  DataCommon& common = DataManager::Get()->common;
  if (common.GetInt("rate") == 1) return;
  common.SetInt("play_rate", common.GetInt("play_rate") + 1);
}

void UISupport::CountShowRate() {
  DataCommon& common = DataManager::Get()->common;
  common.SetInt("show_rate", common.GetInt("show_rate") + 1);
}

void UISupport::ResetCountPlayRate() { DataManager::Get()->common.SetInt("play_rate", 0); }
