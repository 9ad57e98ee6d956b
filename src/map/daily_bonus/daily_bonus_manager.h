#pragma once

#include "platform/core/date_time.h"

// The seven-day daily bonus: which day can be claimed, the stored claim and
// its reminder. The state is two values of the common item: the day of the
// last claim ("dailybonus_idx") and the end of that day ("dailybonus_time").
class DailyBonusManager {
 public:
  static constexpr int TOTAL_DAY_REWARD = 7;

  // The day that can be claimed now, 1 to 7, or -1 when nothing can be
  // claimed today. Days are civil dates of the device's local calendar, so
  // a daylight-saving change never skips or repeats one: the day after the
  // last claim continues the streak (after day 7, day 1), a later day
  // restarts it at 1, the day of the claim and any date before it (the
  // clock set back) give -1.
  static int GetDayRewards();
  // "dailybonus_time" of the common item; the minimum date-time when empty
  // or unreadable (never claimed).
  static engine::DateTime GetTimeDailyBonus();
  // Stores a claim made now: the day GetDayRewards gives at this moment and
  // today at 23:59:59 local time.
  static void SaveDailyBonusState();
  // Schedules reminder 3000 for 08:00 less one second the morning after the
  // last claim (8 hours after the stored time), counted in real seconds so a
  // daylight-saving change that night does not move it. A moment already
  // past (or never claimed) schedules nothing.
  static void CheckPushNotification();
};
