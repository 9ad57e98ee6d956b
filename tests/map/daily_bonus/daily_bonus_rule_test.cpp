// Which day of the daily bonus can be claimed, on the device's calendar,
// and when its reminder is due.

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "daily_bonus_test_support.h"
#include "map/daily_bonus/daily_bonus_manager.h"
#include "online/device/local_notification_manager.h"
#include "support/engine_fixture.h"

namespace {

using daily_bonus_test::At;
using daily_bonus_test::StoreClaim;
using daily_bonus_test::StoredDay;
using daily_bonus_test::StoredTime;
using engine::DateTime;
using engine::TimeSpan;

class DailyBonusRuleTest : public testing_support::EngineTest {
 protected:
  DailyBonusRuleTest() { DataManager::Get(); }
  engine::ManualWallClock& clock() { return driver().wallClock(); }
  void SetLocal(DateTime local) { clock().SetLocal(local); }
  // The device clock runs on by `seconds` of real time.
  void Wait(double seconds) { clock().Jump(TimeSpan::FromSeconds(seconds)); }
  static int Due() { return DailyBonusManager::GetDayRewards(); }
  const services::ScheduledNotification* Reminder() {
    pending_ = fakes().localNotifications->Pending();
    auto it = pending_.find(LocalNotificationManager::DAILY_BONUS_ID);
    return it == pending_.end() ? nullptr : &it->second;
  }

 private:
  std::map<int, services::ScheduledNotification> pending_;
};

TEST_F(DailyBonusRuleTest, ClaimsOnConsecutiveDaysWalkTheWeekAndTheEighthStartsAgain) {
  SetLocal(At(2024, 3, 7, 10, 0, 0));
  EXPECT_EQ(Due(), 1) << "never claimed";
  const int hours[] = {10, 0, 23, 7, 12, 1, 18, 9};  // a claim at another hour each day
  for (int day = 0; day < 8; ++day) {
    SCOPED_TRACE("day " + std::to_string(day + 1));
    SetLocal(At(2024, 3, 7 + day, hours[day], 30, 0));
    ASSERT_EQ(Due(), day % 7 + 1);
    DailyBonusManager::SaveDailyBonusState();
    EXPECT_EQ(StoredDay(), day % 7 + 1);
    EXPECT_EQ(StoredTime(), DateTimeUtils::ToStoredText(At(2024, 3, 7 + day, 23, 59, 59)));
    EXPECT_EQ(Due(), -1) << "claimed today";
  }
}

TEST_F(DailyBonusRuleTest, TheDayComesFromTheCalendarDatesOfTheClaimAndOfNow) {
  struct Case {
    const char* name;
    std::string stored;  // the stored time of a claim of day 3
    DateTime now;
    int due;
  } cases[] = {
      {"the day of the claim, its last second", "03/07/2024 23:59:59", At(2024, 3, 7, 23, 59, 59), -1},
      {"the next day, at midnight", "03/07/2024 23:59:59", At(2024, 3, 8, 0, 0, 0), 4},
      {"the next day, its last second", "03/07/2024 23:59:59", At(2024, 3, 8, 23, 59, 59), 4},
      {"a whole day missed", "03/07/2024 23:59:59", At(2024, 3, 9, 0, 0, 0), 1},
      {"a month later", "03/07/2024 23:59:59", At(2024, 4, 7, 12, 0, 0), 1},
      {"the clock set back a day", "03/07/2024 23:59:59", At(2024, 3, 6, 12, 0, 0), -1},
      {"the clock set back a year", "03/07/2024 23:59:59", At(2023, 3, 8, 12, 0, 0), -1},
      {"a stored time of another hour counts by its date", "03/07/2024 08:00:00", At(2024, 3, 8, 7, 0, 0), 4},
      {"across the year's end", "12/31/2024 23:59:59", At(2025, 1, 1, 0, 0, 1), 4},
      {"an unreadable time counts as never claimed", "tomorrow", At(2024, 3, 8, 7, 0, 0), 1},
      {"an empty time counts as never claimed", "", At(2024, 3, 8, 7, 0, 0), 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StoreClaim(3, c.stored);
    SetLocal(c.now);
    EXPECT_EQ(Due(), c.due);
  }

  // A damaged day number restarts the streak on the next day.
  SetLocal(At(2024, 3, 8, 9, 0, 0));
  for (int stored : {-5, 0, 7, 40}) {
    SCOPED_TRACE(stored);
    StoreClaim(stored, "03/07/2024 23:59:59");
    EXPECT_EQ(Due(), 1);
  }
}

// A daylight-saving change moves the local clock by an hour at night: the
// 23-hour day of spring and the 25-hour day of autumn are each one day.
TEST_F(DailyBonusRuleTest, ADaylightSavingChangeNeitherSkipsNorRepeatsADay) {
  // Spring: 02:00 local becomes 03:00 on 31 March (01:00 UTC).
  clock().SetOffset(TimeSpan::FromHours(1));
  clock().ChangeOffsetAt(At(2024, 3, 31, 1, 0, 0), TimeSpan::FromHours(2));
  SetLocal(At(2024, 3, 30, 23, 30, 0));
  StoreClaim(2, At(2024, 3, 29));
  ASSERT_EQ(Due(), 3);
  DailyBonusManager::SaveDailyBonusState();
  Wait(3600);  // 00:30 on the day of the change
  EXPECT_EQ(Due(), 4);
  DailyBonusManager::SaveDailyBonusState();
  Wait(22 * 3600);  // 23:30 that day, 22 hours but 23 on the clock
  EXPECT_EQ(Due(), -1);
  Wait(3600);  // the next day after a 23-hour day
  EXPECT_EQ(Due(), 5);

  // Autumn: 03:00 local becomes 02:00 on 27 October (01:00 UTC).
  clock().SetOffset(TimeSpan::FromHours(2));
  clock().ChangeOffsetAt(At(2024, 10, 27, 1, 0, 0), TimeSpan::FromHours(1));
  SetLocal(At(2024, 10, 27, 0, 30, 0));
  StoreClaim(5, At(2024, 10, 26));
  ASSERT_EQ(Due(), 6);
  DailyBonusManager::SaveDailyBonusState();
  Wait(2 * 3600);  // 02:30 the first time, then again an hour later
  EXPECT_EQ(Due(), -1);
  Wait(3600);
  EXPECT_EQ(Due(), -1) << "the repeated hour is the same day";
  Wait(21 * 3600);  // 24 hours after the claim: 23:30 of the same 25-hour day
  EXPECT_EQ(Due(), -1);
  Wait(3600);
  EXPECT_EQ(Due(), 7);
}

TEST_F(DailyBonusRuleTest, TheReminderIsDueAtEightLessASecondTheMorningAfterTheClaim) {
  struct Case {
    const char* name;
    DateTime claimed;  // the claim's day; MinValue: never
    DateTime suspended;
    double delay;  // 0: nothing scheduled
  } cases[] = {
      {"suspended on the evening of the claim", At(2024, 3, 7), At(2024, 3, 7, 20, 0, 0), 12 * 3600 - 1},
      {"suspended just after midnight", At(2024, 3, 7), At(2024, 3, 8, 0, 0, 1), 8 * 3600 - 2},
      {"a second before it is due", At(2024, 3, 7), At(2024, 3, 8, 7, 59, 58), 1},
      {"the moment it is due", At(2024, 3, 7), At(2024, 3, 8, 7, 59, 59), 0},
      {"the morning gone", At(2024, 3, 7), At(2024, 3, 8, 9, 0, 0), 0},
      {"never claimed", DateTime::MinValue(), At(2024, 3, 8, 9, 0, 0), 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LocalNotificationManager::CancelAll();
    if (c.claimed == DateTime::MinValue())
      StoreClaim(0, "");
    else
      StoreClaim(1, c.claimed);
    SetLocal(c.suspended);
    DailyBonusManager::CheckPushNotification();
    const services::ScheduledNotification* n = Reminder();
    if (c.delay == 0) {
      EXPECT_EQ(n, nullptr);
      continue;
    }
    ASSERT_NE(n, nullptr);
    EXPECT_DOUBLE_EQ(n->notification.delaySeconds, c.delay);
    EXPECT_EQ(n->notification.message, "Your daily bonus is waiting. Come and claim it!");
  }

  // The night of the spring change has an hour less: 07:59:59 comes an hour
  // sooner after 23:00 than the clock's faces say.
  LocalNotificationManager::CancelAll();
  clock().SetOffset(TimeSpan::FromHours(1));
  clock().ChangeOffsetAt(At(2024, 3, 31, 1, 0, 0), TimeSpan::FromHours(2));
  StoreClaim(1, At(2024, 3, 30));
  SetLocal(At(2024, 3, 30, 23, 0, 0));
  DailyBonusManager::CheckPushNotification();
  ASSERT_NE(Reminder(), nullptr);
  EXPECT_DOUBLE_EQ(Reminder()->notification.delaySeconds, 8 * 3600 - 1);
}

}  // namespace
