#pragma once

#include <string>
#include <string_view>

#include "platform/core/date_time.h"

class DateTimeUtils {
 public:
  // Exactly "yyyy/MM/dd HH:mm:ss" (server replies, mails, the seasonal offer).
  // False, leaving `returnValue` unchanged, for any other text or an invalid date.
  static bool TryParseExact(std::string_view time, engine::DateTime& returnValue);
  // Today's date at 23:59:59 local time (the last second of today).
  static engine::DateTime GetTomorrowTimeStamp();

  // The stored form of local timers, "MM/dd/yyyy HH:mm:ss" (03/07/2024 18:05:09).
  static std::string ToStoredText(engine::DateTime local);
  // Reads the stored form back; false for any other text.
  static bool TryParseStored(std::string_view text, engine::DateTime& value);
  // "yyyy/MM/dd HH:mm:ss", the form TryParseExact reads.
  static std::string ToExactText(engine::DateTime time);
};
