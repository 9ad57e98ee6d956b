#pragma once

#include "platform/core/date_time.h"

// The trusted clock: the server time taken at the last successful login plus
// the real time elapsed since, or the device clock before any login. A change
// of the device clock after a sync does not move it.
class TimeUtils {
 public:
  static void SyncServerTime(engine::DateTime serverTime);
  static engine::DateTime GetStableServerTime();
  static engine::DateTime GetStableLocalTime();
  static bool UseServerTime();
};
