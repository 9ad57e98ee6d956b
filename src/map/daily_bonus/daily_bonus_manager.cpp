/*
 * Works out the claimable day from two stored values, the last day claimed and its time. A claim
 * writes both, and the reminder is timed from the second.
 */
#include "map/daily_bonus/daily_bonus_manager.h"

#include "foundation/data/data_manager.h"
#include "foundation/utils/date_time_utils.h"
#include "online/device/local_notification_manager.h"
#include "platform/engine/clock.h"
#include "screens/localization/i18n_extension.h"

namespace {

constexpr const char* kDayKey = "dailybonus_idx";
constexpr const char* kTimeKey = "dailybonus_time";

}  // namespace

int DailyBonusManager::GetDayRewards() {
  // Whole calendar days between the two dates, whatever the time of day
  // either holds.
  const engine::DateTime today = engine::DeviceClock::LocalNow().Date();
  // A stored 23:59:59 and a present 00:05 on the next date give 1, not 0. An empty time counts as
  // the minimum date, so a first visit gives a huge number and with it day 1.
  const int64_t days = (today - GetTimeDailyBonus().Date()).ticks() / engine::TimeSpan::kTicksPerDay;
  if (days < 0) return -1;
  if (days >= 2) return 1;
  if (days == 1) {
    // A stored day outside 1..7 (a damaged save) restarts the streak too.
    const int next = DataManager::Get()->common.GetInt(kDayKey) + 1;
    return next > TOTAL_DAY_REWARD || next < 1 ? 1 : next;
  }
  return -1;
}

engine::DateTime DailyBonusManager::GetTimeDailyBonus() {
  engine::DateTime time = engine::DateTime::MinValue();
  if (!DateTimeUtils::TryParseStored(DataManager::Get()->common.GetString(kTimeKey), time))
    return engine::DateTime::MinValue();
  return time;
}

void DailyBonusManager::SaveDailyBonusState() {
  DataCommon& common = DataManager::Get()->common;
  // The day must be written first: GetDayRewards still reads the old time here, and once today's
  // is stored it returns -1.
  common.SetInt(kDayKey, GetDayRewards());
  common.SetString(kTimeKey, DateTimeUtils::ToStoredText(DateTimeUtils::GetTomorrowTimeStamp()));
}

void DailyBonusManager::CheckPushNotification() {
  const engine::DateTime due = GetTimeDailyBonus().AddHours(8);
  const double delay = (engine::DeviceClock::ToUtc(due) - engine::DeviceClock::UtcNow()).TotalSeconds();
  // A player who never claimed has the minimum date here, which makes the delay negative.
  if (delay <= 0) return;
  LocalNotificationManager::SendNotification(delay, I18nExtension::GetTextI18n("push_noti_daily_bonus"),
                                             LocalNotificationManager::DAILY_BONUS_ID);
}
