/*
 * Decides when the seasonal offer can be shown, from its table, the server clock and two flags in
 * the common data. The automatic step opens the popup and sets the shown flag; the map's button
 * needs that flag, so it cannot appear before the popup has once opened by itself. Buying sets the
 * bought flag, which shuts off both the button and the automatic step.
 */
#include "store/seasonal_offer/easter_day_manager.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "foundation/data/data_manager.h"
#include "foundation/tables/table_manager.h"
#include "foundation/utils/date_time_utils.h"
#include "foundation/utils/game_utils_hotels.h"
#include "foundation/utils/time_utils.h"
#include "screens/popups/popup_manager.h"
#include "screens/popups/ui_constants.h"

namespace {

const TableEasterDay* Table() {
  TableManager* tables = TableManager::Current();
  return tables ? tables->tableEasterDay.get() : nullptr;
}

DataCommon& Common() { return DataManager::Get()->common; }

// Whole seconds from the server time to `text`, or `fallBack` when it does not read.
int SecondsTo(const std::optional<std::string>& text, int fallBack) {
  engine::DateTime at;
  if (!text || !DateTimeUtils::TryParseExact(*text, at)) return fallBack;
  // Truncation drops the part second: 0.9 s before the end already counts as 0 left, and 0.9 s
  // before the start as begun.
  const double seconds = std::trunc((at - TimeUtils::GetStableServerTime()).TotalSeconds());
  // Clamped first because casting a double outside the int range is undefined.
  return static_cast<int>(
      std::clamp<double>(seconds, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

}  // namespace

int EasterDayManager::GetTimeRemaining() {
  const TableEasterDay* table = Table();
  // The -1 makes CanShowButton treat an unreadable end as already past.
  return SecondsTo(table ? table->time_end : std::nullopt, -1);
}

int EasterDayManager::GetTimeStart() {
  const TableEasterDay* table = Table();
  // The positive fallback keeps the offer closed, since both callers need a value of 0 or less.
  return SecondsTo(table ? table->time_start : std::nullopt, 9999);
}

bool EasterDayManager::IsBought() { return Common().GetInt("b_easter_pack") == 1; }

void EasterDayManager::OnBuy() { Common().SetInt("b_easter_pack", 1); }

bool EasterDayManager::CanShowButton() {
  const TableEasterDay* table = Table();
  if (!table || !TimeUtils::UseServerTime() || table->enable == 0) return false;
  if (!GameUtils::IsFeatureUnlocked(table->unlock)) return false;
  if (Common().GetInt("sh_easter_pack") == 0 || IsBought()) return false;
  // The window begins at time_start: before it the button waits.
  return GetTimeStart() <= 0 && GetTimeRemaining() > 0;
}

std::function<void()> EasterDayManager::CanAutoPopup(std::function<void()> next) {
  // The conditions are read when the step runs, not when it is built, so they reflect the steps
  // before it.
  return [next = std::move(next)] {
    const TableEasterDay* table = Table();
    const bool open = table && !autoPopupCalled.get() && table->enable != 0 && TimeUtils::UseServerTime() &&
                      GetTimeStart() <= 0 && GameUtils::IsFeatureUnlocked(table->unlock) && !IsBought() &&
                      (Common().GetInt("sh_easter_pack") != 1 || GetTimeRemaining() > 0);
    // The flags are set only once the popup has opened. A failed open leaves them alone and falls
    // through to `next`, so the chain of popups goes on either way.
    if (open && PopupManager::Instance()->OpenPopup(UIConstants::UIEasterDay, nullptr, {}, nullptr, next)) {
      autoPopupCalled.get() = true;
      Common().SetInt("sh_easter_pack", 1);
      return;
    }
    if (next) next();
  };
}
