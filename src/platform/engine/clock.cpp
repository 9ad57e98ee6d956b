/*
 * Supplies monotonic seconds and calendar time from system clocks or hand-driven ones. The local
 * and UTC conversions are shared and rest on each wall clock's own UtcOffset. A manual wall clock
 * adds to its base date the seconds its followed clock has moved since the anchor, so SetUtc
 * renews both together.
 */
#include "platform/engine/clock.h"

#include <chrono>
#include <cmath>
#include <ctime>

namespace engine {

double SteadyClock::Now() const {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// Taking off a millionth of a nanosecond first keeps a product that lands a hair above a whole
// number from rounding up to the next one.
void VirtualClock::Advance(double seconds) { nanos_ += static_cast<int64_t>(std::ceil(seconds * 1e9 - 1e-6)); }

void VirtualClock::Set(double seconds) { nanos_ = static_cast<int64_t>(std::ceil(seconds * 1e9 - 1e-6)); }

DateTime IWallClock::ToLocal(DateTime utc) const { return utc.Add(UtcOffset(utc)).WithKind(DateTimeKind::Local); }

DateTime IWallClock::ToUtc(DateTime local) const {
  // The offset is known for UTC moments; two steps settle it near changes of
  // daylight saving time.
  DateTime guess = local.Add(TimeSpan(-UtcOffset(local).ticks()));
  // With an offset of -5 h turning to -4 h at 07:00 UTC, local 03:30 first gives 08:30, whose
  // offset of -4 h then yields 07:30.
  return local.Add(TimeSpan(-UtcOffset(guess).ticks())).WithKind(DateTimeKind::Utc);
}

DateTime SystemWallClock::UtcNow() const {
  using namespace std::chrono;
  auto us = duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
  return DateTime::FromUnixSeconds(0, DateTimeKind::Utc).Add(TimeSpan(us * 10));
}

TimeSpan SystemWallClock::UtcOffset(DateTime utc) const {
  std::time_t t = static_cast<std::time_t>(utc.ToUnixSeconds());
  std::tm local{};
  if (!localtime_r(&t, &local)) return TimeSpan();
  return TimeSpan::FromWholeSeconds(local.tm_gmtoff);
}

ManualWallClock::ManualWallClock(std::shared_ptr<const IClock> follows)
    : follows_(std::move(follows)),
      base_(*DateTime::FromParts(2024, 3, 7, 12, 0, 0, 0, DateTimeKind::Utc)),
      anchor_(follows_ ? follows_->Now() : 0) {}

DateTime ManualWallClock::UtcNow() const {
  double elapsed = follows_ ? follows_->Now() - anchor_ : 0;
  return base_.AddSeconds(elapsed).WithKind(DateTimeKind::Utc);
}

TimeSpan ManualWallClock::UtcOffset(DateTime utc) const {
  return changeAt_ && utc >= *changeAt_ ? changedOffset_ : offset_;
}

void ManualWallClock::SetUtc(DateTime utc) {
  base_ = utc.WithKind(DateTimeKind::Utc);
  anchor_ = follows_ ? follows_->Now() : 0;
}

}  // namespace engine
