#pragma once

#include "platform/core/date_time.h"

// The daily bonus rules. Only the reminder and the stored claim time it
// needs exist so far.
class DailyBonusManager {
 public:
  // "dailybonus_time" of the common item (the end of the day of the last
  // claim); the minimum date-time when empty or unreadable.
  static engine::DateTime GetTimeDailyBonus();
  // Schedules reminder 3000 for 8 hours after the stored claim time (08:00
  // less one second the morning after the claim), with the delay as it
  // comes, also when it is zero or negative.
  static void CheckPushNotification();
  // The day whose reward can be claimed now, -1 when none. The daily bonus
  // popup is not built yet, so no reward is ever due.
  static int GetDayRewards() { return -1; }
};
