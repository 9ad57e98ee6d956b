/*
 * Keeps the stock of lives by comparing stored moments with the device clock, so no timer has to
 * survive a restart. Minus stores a refill start when a life is spent; UpdateHeart turns the time
 * since then into lives, then moves the start on or erases it once the stock is full. A second
 * stored moment ends an unlimited period, during which Minus takes nothing. The reminder is worked
 * out from the same two moments.
 */
#include "foundation/lives/heart_manager.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "foundation/data/data_manager.h"
#include "foundation/events/app_events.h"
#include "foundation/events/event_manager.h"
#include "foundation/tables/current_table_global.h"
#include "foundation/utils/date_time_utils.h"
#include "foundation/utils/log_manager.h"
#include "foundation/utils/text_i18n.h"
#include "online/device/local_notification_manager.h"
#include "platform/engine/clock.h"
#include "platform/engine/run_static.h"

namespace {

engine::RunStatic<bool>& IsInit() {
  static engine::RunStatic<bool> isInit;
  return isInit;
}

DataCurrency& Currency() { return DataManager::Get()->currency; }

// Seconds per life. A table whose interval is not above 0 (a damaged
// download) would turn the refill into a loss of lives at every tick: the
// built-in interval stands in, said once a run.
int HeartInterval() {
  static engine::RunStatic<bool> told;
  const int interval = CurrentTableGlobal().heartInterval;
  if (interval > 0) return interval;
  const int fallback = TableGlobal{}.heartInterval;
  if (!told.get()) {
    told.get() = true;
    LogManager::LogError("heartInterval " + std::to_string(interval) + " is not above 0; lives refill every " +
                         std::to_string(fallback) + " s");
  }
  return fallback;
}
engine::DateTime Now() { return engine::DeviceClock::LocalNow(); }

std::string Stored(std::string_view key) { return Currency().GetString(std::string(key)); }
void Store(std::string_view key, const std::string& text) { Currency().SetString(std::string(key), text); }

// Whole seconds, truncated toward zero (a span of year-1 ticks still fits).
int64_t WholeSeconds(engine::TimeSpan span) { return span.ticks() / engine::TimeSpan::kTicksPerSecond; }

// An unreadable or empty text reads as the minimum date-time.
engine::DateTime ReadOrMin(const std::string& text) {
  engine::DateTime moment = engine::DateTime::MinValue();
  // The minimum is assigned again after a failed parse, so the result does not depend on what the
  // parser left in the variable.
  if (!text.empty() && !DateTimeUtils::TryParseStored(text, moment)) moment = engine::DateTime::MinValue();
  return moment;
}

// Adds as unsigned numbers because signed overflow is undefined; a sum past the int range wraps
// around instead.
int Plus(int a, int b) { return static_cast<int>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b)); }

}  // namespace

void HeartManager::Init() { IsInit() = true; }

int HeartManager::GetHeart() { return Currency().Hearts(); }

bool HeartManager::IsFull() { return GetHeart() >= CurrentTableGlobal().heartMax; }

bool HeartManager::CanPlay() { return IsUnLimit() || GetHeart() > 0; }

void HeartManager::AddHeart(int num) {
  // The check looks only at the stock before the addition: with a maximum of 5, 4 lives plus 3
  // gives 7, and further additions are ignored until the stock falls below 5.
  if (IsFull()) return;
  Currency().SetHearts(Plus(GetHeart(), num));
}

void HeartManager::SetFullHeart() { Currency().SetHearts(CurrentTableGlobal().heartMax); }

void HeartManager::Minus() {
  const int hearts = GetHeart();
  if (hearts <= 0 || IsUnLimit()) return;
  Currency().SetHearts(hearts - 1);
  // A countdown already running is kept, since restarting it at each loss would throw away the
  // time already waited.
  if (Stored(TimeRecoverKey).empty()) SetRecoverTime();
}

engine::DateTime HeartManager::GetTimeRecover() {
  const std::string text = Stored(TimeRecoverKey);
  if (text.empty()) return engine::DateTime::MinValue();
  engine::DateTime start;
  if (DateTimeUtils::TryParseStored(text, start)) return start;
  // Stores a readable start for later calls, while this call still returns the minimum.
  SetRecoverTime();
  return engine::DateTime::MinValue();
}

// With an interval of 600 and a start 200 seconds ago, this gives 600 - 200 = 400.
int64_t HeartManager::GetTimeRecoverTimeLeft() { return HeartInterval() + WholeSeconds(GetTimeRecover() - Now()); }

void HeartManager::SetRecoverTime() { Store(TimeRecoverKey, DateTimeUtils::ToStoredText(Now())); }

void HeartManager::AddTimeRecover(double seconds) {
  engine::DateTime start;
  if (!DateTimeUtils::TryParseStored(Stored(TimeRecoverKey), start)) return;
  Store(TimeRecoverKey, DateTimeUtils::ToStoredText(start.AddSeconds(seconds)));
}

void HeartManager::ResetRecoverTime() { Store(TimeRecoverKey, ""); }

bool HeartManager::IsUnLimit() { return GetUnlimitTime() > 0; }

int64_t HeartManager::GetUnlimitTime() {
  const std::string text = Stored(TimeUnLimitKey);
  if (text.empty()) return 0;
  return WholeSeconds(ReadOrMin(text) - Now());
}

void HeartManager::SetUnlimit(int64_t seconds) {
  Store(TimeUnLimitKey, DateTimeUtils::ToStoredText(Now().AddSeconds(static_cast<double>(seconds))));
  EventManager::Fire(UnLimitHeartEvent{});
}

void HeartManager::AddUnlimit(int64_t seconds) {
  const engine::DateTime now = Now();
  const engine::DateTime end = ReadOrMin(Stored(TimeUnLimitKey));
  // The cap applies only when extending: with a cap of 7200 and 3000 seconds left, adding 6000
  // gives 7200 instead of 9000. The sum counts from now because SetUnlimit replaces the stored
  // end.
  if (end > now) seconds = std::min<int64_t>(seconds + WholeSeconds(end - now), CurrentTableGlobal().heartUnlimitMax);
  SetUnlimit(seconds);
}

void HeartManager::CheckPushNotification() {
  if (GetHeart() >= 1) {
    LocalNotificationManager::Cancel(LocalNotificationManager::HEART_NOTIFICATION_ID);
    return;
  }
  const int64_t left = GetTimeRecoverTimeLeft();
  // Also covers a missing refill start, which puts the result far below zero.
  if (left < 1) return;
  const engine::DateTime now = Now();
  const engine::DateTime target = now.AddSeconds(static_cast<double>(left));
  // No reminder rings between 22:00 and 08:00.
  const engine::DateTime today = now.Date();
  const engine::DateTime lateToday = today.Add(engine::TimeSpan::FromHours(22));
  const engine::DateTime morningToday = today.Add(engine::TimeSpan::FromHours(8));
  const engine::DateTime morningTomorrow = morningToday.Add(engine::TimeSpan::FromHours(24));
  engine::DateTime moment = target;
  // A target of 22:30 moves to 08:00 tomorrow, and one of 03:00 today moves to 08:00 today. The
  // max keeps a target that already lies beyond tomorrow morning, such as 10:00.
  if (target >= lateToday)
    moment = std::max(target, morningTomorrow);
  else if (target < morningToday)
    moment = morningToday;
  const double delay = (moment - now).TotalSeconds();
  // If the unlimited period outlasts the delay, the player can still play when the reminder would
  // ring, so it is cancelled. The delay is at least 1 here, so an ended or absent period never
  // cancels it.
  if (delay < static_cast<double>(GetUnlimitTime())) {
    LocalNotificationManager::Cancel(LocalNotificationManager::HEART_NOTIFICATION_ID);
    return;
  }
  LocalNotificationManager::SendNotification(std::trunc(delay), TextI18n::GetTextI18n("notification_heart_regain"),
                                             LocalNotificationManager::HEART_NOTIFICATION_ID);
}

void HeartManager::UpdateHeart() {
  if (!IsInit().get() || IsFull()) return;
  const int interval = HeartInterval();
  const int max = CurrentTableGlobal().heartMax;
  // Without a stored start, the elapsed time counts from the minimum date, which is normally
  // enough to fill the stock at once.
  const double elapsed = (Now() - GetTimeRecover()).TotalSeconds();
  const double whole = std::trunc(elapsed);
  const int64_t wholeSeconds = whole >= static_cast<double>(std::numeric_limits<int>::max())
                                   ? std::numeric_limits<int>::max()
                                   : static_cast<int64_t>(whole);
  // A device clock set back before the start gives a negative number, which also stops here and
  // takes no lives.
  if (wholeSeconds < interval) return;
  const float n = std::floor(static_cast<float>(elapsed) / static_cast<float>(interval));
  const int hearts = GetHeart();
  // Compared as doubles before n becomes an int, so a huge n fills the stock instead of
  // overflowing the conversion below.
  if (!(static_cast<double>(hearts) + n <= static_cast<double>(max))) {
    Currency().SetHearts(max);
    ResetRecoverTime();
    return;
  }
  const int gained = static_cast<int>(n);
  Currency().SetHearts(hearts + gained);
  // Moving the start by whole intervals keeps the remainder: with an interval of 600 and 1500
  // seconds elapsed, 2 lives are gained, the start moves 1200 seconds and 300 count towards the
  // next life. A full stock drops the start, so the next Minus begins a fresh interval.
  if (IsFull())
    ResetRecoverTime();
  else
    AddTimeRecover(static_cast<double>(gained) * interval);
}
