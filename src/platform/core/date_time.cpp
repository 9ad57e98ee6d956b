/*
 * Does calendar arithmetic on 64-bit counts of 100 ns ticks since 0001-01-01. Building a date
 * validates its parts, turns the date into a day number and adds the time of day; the year, month
 * and day getters divide the ticks back into a day number and run the reverse conversion. Add,
 * AddSeconds and FromUnixSeconds go through one clamping helper that works in long double, while
 * TryAdd reports an out-of-range result as nothing.
 */
#include "platform/core/date_time.h"

#include <cmath>

namespace engine {

namespace {
// Days from 0001-01-01 to the given proleptic Gregorian date.
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
  // The year is counted from March, so January and February belong to the year before and the leap
  // day falls at the year's end, where it shifts no later month.
  y -= m <= 2;
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // For 1970-01-01 the shifted year is 1969, so era is 4, yoe 369, doy 306 and doe 135080; 4 *
  // 146097 + 135080 - 719468 is 0.
  const int64_t daysFromUnix = era * 146097 + static_cast<int64_t>(doe) - 719468;
  return daysFromUnix + 719162;  // 0001-01-01 is 719162 days before 1970-01-01
}

void CivilFromDays(int64_t days, int& year, int& month, int& day) {
  int64_t z = days - 719162 + 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  // The corrections take out the leap days gathered so far in the 400-year era, so that dividing
  // by 365 gives the right year.
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t y = static_cast<int64_t>(yoe) + era * 400;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  const unsigned d = doy - (153 * mp + 2) / 5 + 1;
  // Month 0 is March here, so 10 and 11 are January and February, whose calendar year is one
  // higher.
  const unsigned m = mp < 10 ? mp + 3 : mp - 9;
  year = static_cast<int>(y + (m <= 2));
  month = static_cast<int>(m);
  day = static_cast<int>(d);
}

constexpr int64_t kUnixEpochTicks = 719162LL * TimeSpan::kTicksPerDay;

// The range is tested before the cast, because converting an out-of-range floating value to
// int64_t is undefined.
DateTime Clamp(long double ticks, DateTimeKind kind) {
  if (ticks <= DateTime::kMinTicks) return DateTime(DateTime::kMinTicks, kind);
  if (ticks >= DateTime::kMaxTicks) return DateTime(DateTime::kMaxTicks, kind);
  return DateTime(static_cast<int64_t>(ticks), kind);
}
}  // namespace

TimeSpan TimeSpan::FromSeconds(double seconds) {
  long double t = static_cast<long double>(seconds) * kTicksPerSecond;
  if (t > static_cast<long double>(INT64_MAX)) return TimeSpan(INT64_MAX);
  if (t < static_cast<long double>(INT64_MIN)) return TimeSpan(INT64_MIN);
  return TimeSpan(static_cast<int64_t>(std::llround(t)));
}

bool DateTime::IsValidDate(int year, int month, int day) {
  if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1) return false;
  return day <= DaysInMonth(year, month);
}

int DateTime::DaysInMonth(int year, int month) {
  static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month < 1 || month > 12) return 0;
  bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return month == 2 && leap ? 29 : kDays[month - 1];
}

std::optional<DateTime> DateTime::FromParts(int year, int month, int day, int hour, int minute, int second,
                                            int millisecond, DateTimeKind kind) {
  // This must come before the casts to unsigned below, which would turn a negative month or day
  // into a huge one.
  if (!IsValidDate(year, month, day)) return std::nullopt;
  if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 || millisecond < 0 ||
      millisecond > 999)
    return std::nullopt;
  int64_t days = DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day));
  int64_t ticks = days * TimeSpan::kTicksPerDay + hour * TimeSpan::kTicksPerHour + minute * TimeSpan::kTicksPerMinute +
                  second * TimeSpan::kTicksPerSecond + millisecond * TimeSpan::kTicksPerMillisecond;
  return DateTime(ticks, kind);
}

int DateTime::Year() const {
  int y, m, d;
  CivilFromDays(ticks_ / TimeSpan::kTicksPerDay, y, m, d);
  return y;
}

int DateTime::Month() const {
  int y, m, d;
  CivilFromDays(ticks_ / TimeSpan::kTicksPerDay, y, m, d);
  return m;
}

int DateTime::Day() const {
  int y, m, d;
  CivilFromDays(ticks_ / TimeSpan::kTicksPerDay, y, m, d);
  return d;
}

DateTime DateTime::Add(TimeSpan span) const {
  return Clamp(static_cast<long double>(ticks_) + static_cast<long double>(span.ticks()), kind_);
}

DateTime DateTime::AddSeconds(double seconds) const {
  if (std::isnan(seconds)) return *this;
  long double ms = static_cast<long double>(seconds) * 1000.0L;
  // Halves round away from zero: 0.0625 s is 62.5 ms and adds 63 ms, and -0.0625 s takes 63 ms
  // off.
  ms = ms >= 0 ? std::floor(ms + 0.5L) : std::ceil(ms - 0.5L);
  return Clamp(static_cast<long double>(ticks_) + ms * TimeSpan::kTicksPerMillisecond, kind_);
}

std::optional<DateTime> DateTime::TryAdd(TimeSpan span) const {
  long double t = static_cast<long double>(ticks_) + static_cast<long double>(span.ticks());
  if (t < kMinTicks || t > kMaxTicks) return std::nullopt;
  // The sum is redone in integers to stay exact; the range test above rules out overflow.
  return DateTime(ticks_ + span.ticks(), kind_);
}

int64_t DateTime::ToUnixSeconds() const {
  int64_t t = ticks_ - kUnixEpochTicks;
  // Rounds down, also before 1970: one tick before the epoch gives -1, where plain division would
  // give 0.
  return t >= 0 ? t / TimeSpan::kTicksPerSecond : -((-t + TimeSpan::kTicksPerSecond - 1) / TimeSpan::kTicksPerSecond);
}

DateTime DateTime::FromUnixSeconds(double seconds, DateTimeKind kind) {
  return Clamp(
      static_cast<long double>(kUnixEpochTicks) + static_cast<long double>(seconds) * TimeSpan::kTicksPerSecond, kind);
}

}  // namespace engine
