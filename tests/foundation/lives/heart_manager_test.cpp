/*
 * Checks the life counter of HeartManager: refilling over time, spending, adding, unlimited
 * periods and the reminder for the next life. The state lives in the currency data as a number of
 * hearts and two stored times, the start of the running refill and the end of the unlimited
 * period, with empty text for none. Tests write these values directly, set the clock, call one
 * operation and read the values back. UpdateHeart does nothing until Init has been called.
 */
#include "foundation/lives/heart_manager.h"

#include <gtest/gtest.h>

#include <string>

#include "foundation/data/data_manager.h"
#include "foundation/tables/current_table_global.h"
#include "foundation/utils/date_time_utils.h"
#include "online/device/local_notification_manager.h"
#include "support/engine_fixture.h"

namespace {

using engine::DateTime;

// Lives on a settable local clock; the built-in tuning: 120 s per life, 5
// lives, a 36000 s cap of extended unlimited periods.
class HeartTest : public testing_support::EngineTest {
 protected:
  HeartTest() {
    DataManager::Get();
    Step();
    SetNow(2024, 3, 7, 14, 0, 0);
  }
  void SetNow(int y, int mo, int d, int h, int mi, int s, int ms = 0) {
    // FromParts gives an optional that is dereferenced unchecked, so the parts must form a valid
    // date. The copy in now_ does not move with the engine clock.
    now_ = *DateTime::FromParts(y, mo, d, h, mi, s, ms);
    driver().wallClock().SetLocal(now_);
  }
  DateTime now() const { return now_; }
  static std::string Text(DateTime t) { return DateTimeUtils::ToStoredText(t); }
  DataCurrency& currency() { return DataManager::Get()->currency; }
  void SetHearts(int n) { currency().SetHearts(n); }
  void SetStart(const std::string& text) { currency().SetString("time_recovery", text); }
  std::string Start() { return currency().GetString("time_recovery"); }
  void SetUnlimitEnd(const std::string& text) { currency().SetString("time_unlimit", text); }
  const services::ScheduledNotification* Pending(int id) {
    auto pending = fakes().localNotifications->Pending();
    // Pending() returns the map by value, so a pointer into it would dangle after the return. The
    // entry is copied to a static instead, which the next successful lookup overwrites; use the
    // result before calling again.
    static services::ScheduledNotification found;
    auto it = pending.find(id);
    if (it == pending.end()) return nullptr;
    found = it->second;
    return &found;
  }

 private:
  DateTime now_;
};

TEST_F(HeartTest, TheTickRefillsFromTheStoredStart) {
  struct Case {
    const char* name;
    int hearts;
    std::string start;
    int heartsAfter;
    std::string startAfter;
  };
  const DateTime t = *DateTime::FromParts(2024, 3, 7, 14, 0, 0);
  // Whole intervals become lives and the rest stays in the start: 250 s is 2 * 120 + 10, so 2
  // lives become 4 and the new start lies 10 s back. Reaching the cap of 5 clears the start. Below
  // the cap, an empty or unreadable start fills up at once, while one in the future changes
  // nothing.
  const Case cases[] = {
      {"2 lives, 250 s", 2, Text(t.AddSeconds(-250)), 4, Text(t.AddSeconds(-10))},
      {"4 lives, 300 s", 4, Text(t.AddSeconds(-300)), 5, ""},
      {"1 life, 600 s: capped", 1, Text(t.AddSeconds(-600)), 5, ""},
      {"0 lives, 360 s", 0, Text(t.AddSeconds(-360)), 3, Text(t)},
      {"0 lives, 119.9 s", 0, Text(t.AddSeconds(-120)), 0, Text(t.AddSeconds(-120))},  // now is 0.1 s earlier
      {"empty start", 3, "", 5, ""},
      {"unreadable start", 3, "2024-03-07", 5, ""},
      {"full", 5, Text(t.AddSeconds(-1000)), 5, Text(t.AddSeconds(-1000))},
      {"above full", 9, "", 9, ""},
      {"start ahead of now", 2, Text(t.AddSeconds(500)), 2, Text(t.AddSeconds(500))},
  };
  HeartManager::Init();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetNow(2024, 3, 7, 14, 0, 0);
    // Stored times in these cases hold whole seconds, so the clock is set back 0.1 s to get 119.9
    // s, just too little for a life.
    if (std::string(c.name) == "0 lives, 119.9 s") SetNow(2024, 3, 7, 13, 59, 59, 900);
    SetHearts(c.hearts);
    SetStart(c.start);
    HeartManager::UpdateHeart();
    EXPECT_EQ(HeartManager::GetHeart(), c.heartsAfter);
    EXPECT_EQ(Start(), c.startAfter);
  }
}

// A damaged table's interval (0, or a huge negative one) would take lives at
// every tick; the built-in 120 s stands in, with one log line a run.
TEST_F(HeartTest, AnIntervalNotAboveZeroCountsAsTheBuiltInOne) {
  TableGlobal table;
  // The source returns a pointer to the local table, so it must be reset at the end of the test,
  // before the table goes out of scope.
  SetTableGlobalSource([&table] { return &table; });
  HeartManager::Init();
  for (int interval : {0, -1, -44093050}) {
    SCOPED_TRACE(interval);
    table.heartInterval = interval;
    SetHearts(2);
    SetStart(Text(now().AddSeconds(-250)));
    HeartManager::UpdateHeart();
    EXPECT_EQ(HeartManager::GetHeart(), 4);
    EXPECT_EQ(Start(), Text(now().AddSeconds(-10)));
    // Of the 250 s, 240 went into two lives; 10 s of the next 120 have passed, which leaves 110.
    EXPECT_EQ(HeartManager::GetTimeRecoverTimeLeft(), 110);
  }
  EXPECT_EQ(log().Count("heartInterval"), 1);
  SetTableGlobalSource(nullptr);
}

TEST_F(HeartTest, TheTickWaitsForInit) {
  // With no refill start the first working tick fills up to 5, so a count still at 3 shows that
  // the tick did nothing.
  SetHearts(3);
  HeartManager::UpdateHeart();
  EXPECT_EQ(HeartManager::GetHeart(), 3);
  HeartManager::Init();
  HeartManager::UpdateHeart();
  EXPECT_EQ(HeartManager::GetHeart(), 5);
}

TEST_F(HeartTest, ANewPlayerHasTheCap) {
  EXPECT_EQ(HeartManager::GetHeart(), 5);
  EXPECT_TRUE(HeartManager::IsFull());
  EXPECT_EQ(engine::Preferences::Current().GetString("cr_i"), R"({"heart":5})") << "stored at the first read";
}

TEST_F(HeartTest, SpendingALife) {
  const std::string earlier = Text(now().AddSeconds(-30));
  struct Case {
    const char* name;
    int hearts;
    std::string start, unlimitEnd;
    int heartsAfter;
    std::string startAfter;
  } cases[] = {
      {"full", 5, "", "", 4, Text(now())},
      {"refill running", 4, earlier, "", 3, earlier},
      {"no life", 0, earlier, "", 0, earlier},
      {"unlimited", 3, "", Text(now().AddSeconds(600)), 3, ""},
      {"unlimited ended", 3, "", Text(now().AddSeconds(-5)), 2, Text(now())},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetHearts(c.hearts);
    SetStart(c.start);
    SetUnlimitEnd(c.unlimitEnd);
    HeartManager::Minus();
    EXPECT_EQ(HeartManager::GetHeart(), c.heartsAfter);
    EXPECT_EQ(Start(), c.startAfter);
  }
}

TEST_F(HeartTest, AddingLivesHasNoCapButNeedsRoom) {
  SetHearts(5);
  // At the cap nothing is added. From 4 the whole amount goes in, giving 9, with no cut back to 5.
  HeartManager::AddHeart(5);
  EXPECT_EQ(HeartManager::GetHeart(), 5);
  SetHearts(4);
  // 500 s would be worth four lives, so the unchanged 9 after the tick shows that it leaves a
  // count above the cap alone.
  SetStart(Text(now().AddSeconds(-500)));
  HeartManager::AddHeart(5);
  EXPECT_EQ(HeartManager::GetHeart(), 9);
  HeartManager::Init();
  HeartManager::UpdateHeart();
  EXPECT_EQ(HeartManager::GetHeart(), 9) << "no refill at or above the cap";
  EXPECT_FALSE(Start().empty()) << "the start stays";
  SetHearts(0);
  HeartManager::SetFullHeart();
  EXPECT_EQ(HeartManager::GetHeart(), 5);
  EXPECT_TRUE(HeartManager::CanPlay());
  SetHearts(0);
  EXPECT_FALSE(HeartManager::CanPlay());
  HeartManager::SetUnlimit(60);
  EXPECT_TRUE(HeartManager::CanPlay());
}

TEST_F(HeartTest, RefillStartAndTimeLeft) {
  EXPECT_EQ(HeartManager::GetTimeRecover(), DateTime::MinValue());
  // From year 1 to 2024 is more than 60 billion seconds, far outside 32 bits, so a narrower result
  // would wrap round.
  EXPECT_LT(HeartManager::GetTimeRecoverTimeLeft(), -60'000'000'000LL) << "the year-1 sentinel in 64 bits";
  SetStart(Text(now().AddSeconds(-30)));
  EXPECT_EQ(HeartManager::GetTimeRecoverTimeLeft(), 90);
  // Moves the start 15 s later, from 30 s ago to 15 s ago, so the wait grows from 90 s to 105 s.
  HeartManager::AddTimeRecover(15);
  EXPECT_EQ(Start(), Text(now().AddSeconds(-15)));

  SetStart("13/45/2024 99:00:00");
  HeartManager::AddTimeRecover(15);
  EXPECT_EQ(Start(), "13/45/2024 99:00:00") << "an unreadable start is left to the next read";
  // This read still returns the sentinel, but it also stores the present time as the new start, so
  // the next read finds a valid one.
  EXPECT_EQ(HeartManager::GetTimeRecover(), DateTime::MinValue());
  EXPECT_EQ(Start(), Text(now())) << "the refill restarts now";
  HeartManager::ResetRecoverTime();
  EXPECT_EQ(Start(), "");
  SetStart("");
  HeartManager::AddTimeRecover(15);
  EXPECT_EQ(Start(), "");
}

TEST_F(HeartTest, UnlimitedPeriods) {
  EXPECT_EQ(HeartManager::GetUnlimitTime(), 0);
  EXPECT_FALSE(HeartManager::IsUnLimit());
  SetUnlimitEnd("not a time");
  EXPECT_LT(HeartManager::GetUnlimitTime(), -60'000'000'000LL);
  EXPECT_FALSE(HeartManager::IsUnLimit());

  struct Case {
    const char* name;
    std::string end;
    int64_t grant, expected;
  } cases[] = {
      {"2 h left", Text(now().AddHours(2)), 3600, 3 * 3600},
      {"9.5 h left: capped", Text(now().AddHours(9.5)), 3600, 36000},
      {"nothing left", "", 86400, 86400},
      {"ended", Text(now().AddSeconds(-10)), 86400, 86400},
      {"unreadable", "garbage", 50000, 50000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUnlimitEnd(c.end);
    HeartManager::AddUnlimit(c.grant);
    EXPECT_EQ(HeartManager::GetUnlimitTime(), c.expected);
    EXPECT_EQ(currency().GetString("time_unlimit"), Text(now().AddSeconds(static_cast<double>(c.expected))));
  }
  SetNow(2024, 3, 8, 14, 0, 0);
  // The last case left an end 50000 s after the old time; a day later that is 36400 s in the past.
  EXPECT_EQ(HeartManager::GetUnlimitTime(), 50000 - 86400) << "negative once it has passed";
}

TEST_F(HeartTest, TheReminderKeepsOutOfTheNight) {
  struct Case {
    const char* name;
    int hour, minute;
    // A reminder due between 22:00 and 08:00 is put off to 08:00. At 21:59 the life is due at
    // 22:00:30, so the delay becomes 10 h and 60 s; at 07:58 it is due at 07:59:30 and waits 120 s
    // instead of 90.
    double delay;
  } cases[] = {
      {"14:00", 14, 0, 90},
      {"21:58: due 21:59:30", 21, 58, 90},
      {"21:59: due 22:00:30", 21, 59, 10 * 3600 + 60},
      {"23:30", 23, 30, 8.5 * 3600},
      {"01:00", 1, 0, 7 * 3600},
      {"07:58: due 07:59:30", 7, 58, 120},
      {"07:59: due 08:00:30", 7, 59, 90},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetNow(2024, 3, 7, c.hour, c.minute, 0);
    SetHearts(0);
    SetStart(Text(now().AddSeconds(-30)));  // next life in 90 s
    HeartManager::CheckPushNotification();
    auto* n = Pending(LocalNotificationManager::HEART_NOTIFICATION_ID);
    ASSERT_NE(n, nullptr);
    EXPECT_EQ(n->notification.delaySeconds, c.delay);
    EXPECT_EQ(n->notification.message, "A new life is ready. Come back and play!");
  }
}

TEST_F(HeartTest, TheReminderIsCancelledWhenNotNeeded) {
  // Plants a reminder under the same id first, so that finding none afterwards proves a cancel and
  // not merely that nothing was scheduled.
  auto scheduleOld = [] { LocalNotificationManager::SendNotification(5, "old", 1000); };
  SetHearts(0);
  SetStart(Text(now().AddSeconds(-30)));
  // The next life is 90 s away and the unlimited period lasts 2 h, so a reminder would announce a
  // life the player does not need yet.
  SetUnlimitEnd(Text(now().AddHours(2)));
  scheduleOld();
  HeartManager::CheckPushNotification();
  EXPECT_EQ(Pending(1000), nullptr) << "unlimited lives outlast the wait";

  SetUnlimitEnd("");
  SetHearts(1);
  scheduleOld();
  HeartManager::CheckPushNotification();
  EXPECT_EQ(Pending(1000), nullptr) << "a life is left";

  SetHearts(0);
  SetStart("");
  scheduleOld();
  HeartManager::CheckPushNotification();
  ASSERT_NE(Pending(1000), nullptr) << "no refill runs: neither scheduled nor cancelled";
  EXPECT_EQ(Pending(1000)->notification.message, "old");
}

}  // namespace
