/*
 * Formats durations as text, either by filling placeholders in a format string or by joining
 * non-zero units. The two format pickers choose a pattern by size and pass it to the placeholder
 * version, which fills from days down. Each unit found there reduces the next smaller one, so a
 * unit left out of the format is carried by the one below it.
 */
#include "foundation/utils/game_utils_time.h"

namespace GameUtils {

namespace {

bool Contains(const std::string& s, const char* part) { return s.find(part) != std::string::npos; }

void ReplaceAll(std::string& s, const std::string& from, const std::string& to) {
  // An empty search text would match at every position. The search resumes behind each
  // replacement, so inserted text is not scanned again.
  if (from.empty()) return;
  for (size_t pos = s.find(from); pos != std::string::npos; pos = s.find(from, pos + to.size()))
    s.replace(pos, from.size(), to);
}

// A value with a leading "0" when it is 9 or less (negative values too).
std::string Padded(int64_t v) { return v <= 9 ? "0" + std::to_string(v) : std::to_string(v); }

// One unit: the two-letter placeholder padded, else the one-letter one plain.
// True when either stood in the format.
bool Fill(std::string& format, const char* twoLetters, const char* oneLetter, int64_t value) {
  // The two-letter form must be tested first because it contains the one-letter form: otherwise
  // "%hh" with 5 would become "5h" instead of "05".
  if (Contains(format, twoLetters)) {
    ReplaceAll(format, twoLetters, Padded(value));
    return true;
  }
  if (Contains(format, oneLetter)) {
    ReplaceAll(format, oneLetter, std::to_string(value));
    return true;
  }
  return false;
}

}  // namespace

std::string GetTimeString(const std::string& formatIn, int64_t seconds) {
  std::string format = formatIn;
  int64_t days = seconds / 86400;
  int64_t hours = seconds / 3600;
  int64_t minutes = seconds / 60;
  int64_t secs = seconds;
  int64_t millis = seconds * 1000;

  if (Contains(format, "%dd")) {
    // 863999 is the last second before 10 days, so shorter spans get a leading zero.
    ReplaceAll(format, "%dd", seconds > 863999 ? std::to_string(days) : "0" + std::to_string(days));
    hours %= 24;
  } else if (Contains(format, "%d")) {
    ReplaceAll(format, "%d", std::to_string(days));
    hours %= 24;
  }
  // Minutes wrap at 60 only when hours are shown. For 3725 seconds "%hh:%mm" gives "01:02", while
  // "%mm:%ss" gives "62:05".
  if (Fill(format, "%hh", "%h", hours)) minutes %= 60;
  if (Fill(format, "%mm", "%m", minutes)) secs %= 60;
  if (Fill(format, "%ss", "%s", secs)) millis %= 1000;
  if (Contains(format, "ms")) ReplaceAll(format, "%ms", std::to_string(millis));
  return format;
}

std::string GetTimeStringFormat(int64_t seconds) {
  // The letter after each placeholder is literal text: 90061 seconds with "%ddd %hhh" gives "01d
  // 01h".
  const char* format = seconds > 86399   ? "%ddd %hhh"
                       : seconds >= 3600 ? "%hhh %mmm"
                       : seconds < 60    ? "%sss"
                                         : "%mmm %sss";
  return GetTimeString(format, seconds);
}

std::string GetTimeStringByTimeSpan(engine::TimeSpan timeSpan) {
  const char* format = nullptr;
  // The comparison is strict, so exactly 24 hours still reads "24h:00m" and 25 hours read
  // "01d:01h".
  if (timeSpan.TotalHours() > 24)
    format = "%ddd:%hhh";
  else if (timeSpan.TotalHours() >= 1)
    format = "%hhh:%mmm";
  else if (timeSpan.TotalMinutes() >= 1)
    format = "%mmm:%sss";
  else if (timeSpan.TotalSeconds() >= 1)
    format = "%sss";
  else
    return "";
  return GetTimeString(format, timeSpan.WholeSeconds());
}

std::string GetTimeString(int64_t numberSeconds) {
  int64_t h = numberSeconds / 3600;
  int64_t r = numberSeconds % 3600;
  int64_t m = r / 60;
  int64_t s = r % 60;
  std::string text = std::to_string(h) + "h" + std::to_string(m) + "m" + std::to_string(s) + "s";
  // Zero units are dropped only when the unit itself is zero, since "0h" also occurs inside "10h".
  // So 36000 seconds give "10h", 3725 give "1h2m5s", and 0 gives an empty text.
  if (numberSeconds >= -3599 && numberSeconds <= 3599) ReplaceAll(text, "0h", "");
  if (r >= -59 && r <= 59) ReplaceAll(text, "0m", "");
  if (s == 0) ReplaceAll(text, "0s", "");
  return text;
}

}  // namespace GameUtils
