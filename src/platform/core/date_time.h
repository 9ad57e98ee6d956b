#pragma once

#include <compare>
#include <cstdint>
#include <optional>

namespace engine {

// A span of time in ticks of 100 ns.
class TimeSpan {
 public:
  static constexpr int64_t kTicksPerMillisecond = 10'000;
  static constexpr int64_t kTicksPerSecond = 10'000'000;
  static constexpr int64_t kTicksPerMinute = 60 * kTicksPerSecond;
  static constexpr int64_t kTicksPerHour = 60 * kTicksPerMinute;
  static constexpr int64_t kTicksPerDay = 24 * kTicksPerHour;

  constexpr TimeSpan() = default;
  constexpr explicit TimeSpan(int64_t ticks) : ticks_(ticks) {}
  static TimeSpan FromSeconds(double seconds);
  static constexpr TimeSpan FromWholeSeconds(int64_t s) { return TimeSpan(s * kTicksPerSecond); }
  static constexpr TimeSpan FromHours(int64_t h) { return TimeSpan(h * kTicksPerHour); }

  constexpr int64_t ticks() const { return ticks_; }
  double TotalSeconds() const { return static_cast<double>(ticks_) / kTicksPerSecond; }
  double TotalMinutes() const { return static_cast<double>(ticks_) / kTicksPerMinute; }
  double TotalHours() const { return static_cast<double>(ticks_) / kTicksPerHour; }
  double TotalDays() const { return static_cast<double>(ticks_) / kTicksPerDay; }
  // Whole units, truncated toward zero.
  constexpr int64_t WholeSeconds() const { return ticks_ / kTicksPerSecond; }
  constexpr int Days() const { return static_cast<int>(ticks_ / kTicksPerDay); }
  constexpr int Hours() const { return static_cast<int>((ticks_ / kTicksPerHour) % 24); }
  constexpr int Minutes() const { return static_cast<int>((ticks_ / kTicksPerMinute) % 60); }
  constexpr int Seconds() const { return static_cast<int>((ticks_ / kTicksPerSecond) % 60); }

  friend constexpr TimeSpan operator+(TimeSpan a, TimeSpan b) { return TimeSpan(a.ticks_ + b.ticks_); }
  friend constexpr TimeSpan operator-(TimeSpan a, TimeSpan b) { return TimeSpan(a.ticks_ - b.ticks_); }
  friend constexpr auto operator<=>(TimeSpan, TimeSpan) = default;

 private:
  int64_t ticks_ = 0;
};

enum class DateTimeKind { Unspecified, Utc, Local };

// A calendar moment from 0001-01-01 00:00:00 to 9999-12-31 23:59:59.9999999 in
// 64-bit ticks, so that a stored year-1 date and second counts beyond 32 bits
// are exact. Local and UTC moments are told apart by kind only; comparing
// compares ticks, as local timers compare naive local date-times.
class DateTime {
 public:
  static constexpr int64_t kMinTicks = 0;
  static constexpr int64_t kMaxTicks = 3'155'378'975'999'999'999LL;

  constexpr DateTime() = default;
  constexpr explicit DateTime(int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified)
      : ticks_(ticks), kind_(kind) {}

  // Nothing for an invalid date or time (month 13, 30 February, hour 24...).
  static std::optional<DateTime> FromParts(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                                           int millisecond = 0, DateTimeKind kind = DateTimeKind::Unspecified);
  static constexpr DateTime MinValue() { return DateTime(kMinTicks); }
  static constexpr DateTime MaxValue() { return DateTime(kMaxTicks); }
  static bool IsValidDate(int year, int month, int day);
  static int DaysInMonth(int year, int month);

  constexpr int64_t ticks() const { return ticks_; }
  constexpr DateTimeKind kind() const { return kind_; }
  DateTime WithKind(DateTimeKind k) const { return DateTime(ticks_, k); }

  int Year() const;
  int Month() const;
  int Day() const;
  int Hour() const { return static_cast<int>((ticks_ / TimeSpan::kTicksPerHour) % 24); }
  int Minute() const { return static_cast<int>((ticks_ / TimeSpan::kTicksPerMinute) % 60); }
  int Second() const { return static_cast<int>((ticks_ / TimeSpan::kTicksPerSecond) % 60); }
  int Millisecond() const { return static_cast<int>((ticks_ / TimeSpan::kTicksPerMillisecond) % 1000); }
  DateTime Date() const { return DateTime(ticks_ - ticks_ % TimeSpan::kTicksPerDay, kind_); }
  TimeSpan TimeOfDay() const { return TimeSpan(ticks_ % TimeSpan::kTicksPerDay); }

  // Results outside the representable range are clamped to it.
  DateTime Add(TimeSpan span) const;
  // Rounds to the nearest millisecond, as the platform's date arithmetic does.
  DateTime AddSeconds(double seconds) const;
  DateTime AddDays(double days) const { return AddSeconds(days * 86400.0); }
  DateTime AddHours(double hours) const { return AddSeconds(hours * 3600.0); }
  // Nothing when the result leaves the representable range.
  std::optional<DateTime> TryAdd(TimeSpan span) const;

  // Seconds since 1970-01-01 (of the same kind's clock).
  int64_t ToUnixSeconds() const;
  static DateTime FromUnixSeconds(double seconds, DateTimeKind kind = DateTimeKind::Utc);

  friend TimeSpan operator-(DateTime a, DateTime b) { return TimeSpan(a.ticks_ - b.ticks_); }
  friend bool operator==(DateTime a, DateTime b) { return a.ticks_ == b.ticks_; }
  friend auto operator<=>(DateTime a, DateTime b) { return a.ticks_ <=> b.ticks_; }

 private:
  int64_t ticks_ = 0;
  DateTimeKind kind_ = DateTimeKind::Unspecified;
};

}  // namespace engine
