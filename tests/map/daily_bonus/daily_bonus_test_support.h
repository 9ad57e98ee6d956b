/*
 * Builds dates and writes or reads the stored daily-bonus claim directly through the shared
 * DataManager, so a test can put a claim in place and look at it afterwards.
 */
#pragma once

#include <string>

#include "foundation/data/data_manager.h"
#include "foundation/utils/date_time_utils.h"
#include "platform/core/date_time.h"
#include "platform/engine/headless_driver.h"

namespace daily_bonus_test {

inline engine::DateTime At(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
  // The result is dereferenced unchecked, so the parts must form a real date.
  return *engine::DateTime::FromParts(y, mo, d, h, mi, s);
}

// The stored claim: the day claimed and the stored end of that day.
inline void StoreClaim(int day, const std::string& time) {
  DataManager::Get()->common.SetInt("dailybonus_idx", day);
  DataManager::Get()->common.SetString("dailybonus_time", time);
}
inline void StoreClaim(int day, engine::DateTime claimDate) {
  // Dropping the time first and adding 86399 seconds gives 23:59:59 of the same day, whatever hour
  // was passed.
  StoreClaim(day, DateTimeUtils::ToStoredText(claimDate.Date().Add(engine::TimeSpan::FromWholeSeconds(86399))));
}
inline int StoredDay() { return DataManager::Get()->common.GetInt("dailybonus_idx"); }
inline std::string StoredTime() { return DataManager::Get()->common.GetString("dailybonus_time"); }

}  // namespace daily_bonus_test
