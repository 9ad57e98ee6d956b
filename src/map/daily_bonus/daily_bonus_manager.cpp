#include "map/daily_bonus/daily_bonus_manager.h"

#include "foundation/data/data_manager.h"
#include "foundation/utils/date_time_utils.h"
#include "online/device/local_notification_manager.h"
#include "platform/engine/clock.h"
#include "screens/localization/i18n_extension.h"

engine::DateTime DailyBonusManager::GetTimeDailyBonus() {
  engine::DateTime time = engine::DateTime::MinValue();
  if (!DateTimeUtils::TryParseStored(DataManager::Get()->common.GetString("dailybonus_time"), time))
    return engine::DateTime::MinValue();
  return time;
}

void DailyBonusManager::CheckPushNotification() {
  const engine::DateTime time = GetTimeDailyBonus().AddHours(8);
  const double delay = (time - engine::DeviceClock::LocalNow()).TotalSeconds();
  LocalNotificationManager::SendNotification(delay, I18nExtension::GetTextI18n("push_noti_daily_bonus"),
                                             LocalNotificationManager::DAILY_BONUS_ID);
}
