/*
 * Decides whether a rating prompt may appear, from counters in the player's common data and
 * thresholds in the global table. CanShowRate only reads; the Count, Reset and Set methods do the
 * writing.
 */
#include "screens/rating/ui_support.h"

#include <algorithm>

#include "foundation/data/data_manager.h"
#include "foundation/tables/table_manager.h"
#include "foundation/utils/game_utils_hotels.h"

namespace {

DataCommon& Common() { return DataManager::Get()->common; }

const TableGlobal* Global() { return TableManager::Instance()->tableGlobal.get(); }

bool RatingUnlocked() {
  const TableGlobal* global = Global();
  // A missing table counts as locked.
  return global && GameUtils::IsFeatureUnlocked(global->unlockRate);
}

}  // namespace

bool UISupport::CanAutoShowRateReward() { return Common().GetInt(KeyClaimRate) != 1 && RatingUnlocked(); }

bool UISupport::CanShowRate() {
  if (Common().GetInt(KeyRate) == 1) return false;
  const TableGlobal* global = Global();
  if (!global || global->countShowRate.empty()) return false;
  const int shown = Common().GetInt(KeyShowRate);
  // Must precede the cast below, which would turn -1 into a huge index.
  if (shown < 0) return false;
  const auto& thresholds = global->countShowRate;
  // With thresholds 3, 5 and 10, no showings so far asks for 3 wins; seven showings clamp to index
  // 2 and ask for 10.
  const size_t i = std::min(static_cast<size_t>(shown), thresholds.size() - 1);
  return Common().GetInt(KeyCountPlayRate) >= thresholds[i];
}

void UISupport::CountShowRate() { Common().SetInt(KeyShowRate, Common().GetInt(KeyShowRate) + 1); }

void UISupport::CountPlayRate() {
  if (!RatingUnlocked() || Common().GetInt(KeyRate) == 1) return;
  Common().SetInt(KeyCountPlayRate, Common().GetInt(KeyCountPlayRate) + 1);
}

void UISupport::ResetCountPlayRate() { Common().SetInt(KeyCountPlayRate, 0); }
void UISupport::SetKeyRate() { Common().SetInt(KeyRate, 1); }
void UISupport::SetKeyClaimRate() { Common().SetInt(KeyClaimRate, 1); }
