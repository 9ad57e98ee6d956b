/*
 * Converts dates to and from two fixed text forms, year first for exchanged times and month first
 * for stored local timers. Both readers go through one layout parser, and each writer must keep
 * the digit widths and separators of its reader's layout, or saved text no longer reads back.
 */
#include "foundation/utils/date_time_utils.h"

#include <cstdio>

#include "platform/engine/clock.h"

namespace {

// Reads `count` ASCII digits at `pos`; false when any is not a digit.
bool Digits(std::string_view s, size_t pos, size_t count, int& out) {
  // There is no bounds check here: the caller must make sure that `pos + count` lies within the
  // text. The result goes to `out` only after the last digit passes.
  int v = 0;
  for (size_t i = 0; i < count; ++i) {
    char c = s[pos + i];
    if (c < '0' || c > '9') return false;
    v = v * 10 + (c - '0');
  }
  out = v;
  return true;
}

// A fixed layout: 'y', 'M', 'd', 'H', 'm', 's' mark digits, other characters
// must match exactly.
bool ParseLayout(std::string_view text, std::string_view layout, engine::DateTime& value) {
  // Equal lengths let one index walk both strings, and keep the digit reads below in range.
  if (text.size() != layout.size()) return false;
  int y = 0, mo = 0, d = 0, h = 0, mi = 0, se = 0;
  for (size_t i = 0; i < layout.size();) {
    char f = layout[i];
    // A run of equal layout characters is one field: "yyyy" at index 0 reads four digits into the
    // year, then "/" at index 4 is compared literally.
    size_t run = 1;
    while (i + run < layout.size() && layout[i + run] == f) ++run;
    int* target = nullptr;
    switch (f) {
      case 'y':
        target = &y;
        break;
      case 'M':
        target = &mo;
        break;
      case 'd':
        target = &d;
        break;
      case 'H':
        target = &h;
        break;
      case 'm':
        target = &mi;
        break;
      case 's':
        target = &se;
        break;
      default:
        break;
    }
    if (target) {
      if (!Digits(text, i, run, *target)) return false;
    } else {
      for (size_t k = 0; k < run; ++k)
        if (text[i + k] != f) return false;
    }
    i += run;
  }
  // Digits alone may still form an impossible date such as month 13, so `value` is written only
  // once the parts are accepted.
  auto parsed = engine::DateTime::FromParts(y, mo, d, h, mi, se);
  if (!parsed) return false;
  value = *parsed;
  return true;
}

}  // namespace

bool DateTimeUtils::TryParseExact(std::string_view time, engine::DateTime& returnValue) {
  return ParseLayout(time, "yyyy/MM/dd HH:mm:ss", returnValue);
}

engine::DateTime DateTimeUtils::GetTomorrowTimeStamp() {
  // Midnight today plus 86399 seconds, so the time stays on today's date.
  engine::DateTime today = engine::DeviceClock::LocalNow().Date();
  return today.Add(engine::TimeSpan(23 * engine::TimeSpan::kTicksPerHour + 59 * engine::TimeSpan::kTicksPerMinute +
                                    59 * engine::TimeSpan::kTicksPerSecond));
}

std::string DateTimeUtils::ToStoredText(engine::DateTime t) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%02d/%02d/%04d %02d:%02d:%02d", t.Month(), t.Day(), t.Year(), t.Hour(), t.Minute(),
                t.Second());
  return buf;
}

bool DateTimeUtils::TryParseStored(std::string_view text, engine::DateTime& value) {
  engine::DateTime parsed;
  if (!ParseLayout(text, "MM/dd/yyyy HH:mm:ss", parsed)) return false;
  // The text carries no time zone, so the value is marked as local here.
  value = parsed.WithKind(engine::DateTimeKind::Local);
  return true;
}

std::string DateTimeUtils::ToExactText(engine::DateTime t) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%04d/%02d/%02d %02d:%02d:%02d", t.Year(), t.Month(), t.Day(), t.Hour(), t.Minute(),
                t.Second());
  return buf;
}
