#pragma once

#include <cstdint>
#include <string>

#include "platform/core/date_time.h"

// GameUtils is a namespace so that its helpers can live in files named after
// what they do; callers write GameUtils::GetTimeString as everywhere else.
namespace GameUtils {

// Fills "%dd"/"%d", "%hh"/"%h", "%mm"/"%m", "%ss"/"%s" and "%ms". A unit is
// reduced by the next larger one only when that one stands in the format.
std::string GetTimeString(const std::string& format, int64_t seconds);
// "%ddd %hhh" above 86399 s, "%hhh %mmm" from 3600, "%sss" below 60, else "%mmm %sss".
std::string GetTimeStringFormat(int64_t seconds);
// By the span's size, filled with its whole seconds; "" below one second.
std::string GetTimeStringByTimeSpan(engine::TimeSpan timeSpan);
// The compact form: 3725 gives "1h2m5s", 3600 "1h", 0 "".
std::string GetTimeString(int64_t numberSeconds);

}  // namespace GameUtils
