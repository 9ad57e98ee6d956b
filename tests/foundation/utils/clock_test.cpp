/*
 * Checks the strict parsing and stored form of dates, date arithmetic at the ends of the range,
 * and the clock that follows the server after a sync. The plain tests work on fixed dates, while
 * the clock tests steer the fixture's wall clock and compare what TimeUtils and DateTimeUtils then
 * report.
 */
#include <gtest/gtest.h>

#include "foundation/utils/date_time_utils.h"
#include "foundation/utils/time_utils.h"
#include "support/engine_fixture.h"

namespace {

using engine::DateTime;
using engine::TimeSpan;

// The result is dereferenced unchecked, so the parts must form a real date.
DateTime At(int y, int mo, int d, int h, int mi, int s) { return *DateTime::FromParts(y, mo, d, h, mi, s); }

TEST(DateTimeUtilsTest, TryParseExactIsStrict) {
  DateTime v = At(2000, 1, 1, 0, 0, 0);
  EXPECT_TRUE(DateTimeUtils::TryParseExact("2024/03/07 18:05:09", v));
  EXPECT_EQ(v, At(2024, 3, 7, 18, 5, 9));
  // Each text breaks one rule: separators, digit counts, missing seconds, leading space,
  // impossible dates or times, and digits outside ASCII.
  const char* refused[] = {
      "2024-03-07 18:05:09",     "2024/3/7 18:05:09",
      "2024/03/07 18:05",        "2024/03/07T18:05:09",
      " 2024/03/07 18:05:09",    "2024/02/30 10:00:00",
      "2024/13/01 10:00:00",     "2024/01/01 24:00:00",
      "2024/01/01 10:60:00",     "",
      "２０２４/03/07 18:05:09",
  };
  for (const char* text : refused) {
    // A recognizable date goes in first, so that any write to the output by a failed parse would
    // show.
    DateTime kept = At(1999, 9, 9, 9, 9, 9);
    EXPECT_FALSE(DateTimeUtils::TryParseExact(text, kept)) << text;
    EXPECT_EQ(kept, At(1999, 9, 9, 9, 9, 9)) << "left unchanged: " << text;
  }
  EXPECT_TRUE(DateTimeUtils::TryParseExact("2024/02/29 23:59:59", v)) << "leap day";
}

TEST(DateTimeUtilsTest, StoredFormRoundTrips) {
  DateTime t = At(2024, 3, 7, 18, 5, 9);
  // The stored form puts the month first: 03/07 is 7 March, and the year-first form is refused
  // below.
  EXPECT_EQ(DateTimeUtils::ToStoredText(t), "03/07/2024 18:05:09");
  DateTime back;
  ASSERT_TRUE(DateTimeUtils::TryParseStored("03/07/2024 18:05:09", back));
  EXPECT_EQ(back, t);
  EXPECT_EQ(DateTimeUtils::ToStoredText(DateTime::MinValue()), "01/01/0001 00:00:00");
  EXPECT_FALSE(DateTimeUtils::TryParseStored("2024/03/07 18:05:09", back));
}

TEST(DateTimeArithmetic, YearOneSecondCountsNeedSixtyFourBits) {
  DateTime yearOne = DateTime::MinValue();
  DateTime now = At(2024, 3, 7, 18, 5, 9);
  double seconds = (now - yearOne).TotalSeconds();
  // The count is beyond 4,294,967,295, the largest unsigned 32-bit value.
  EXPECT_GT(seconds, 4.0e9);
  EXPECT_EQ((now - yearOne).WholeSeconds(), 63845431509LL);
  EXPECT_EQ(yearOne.AddSeconds(-1), DateTime::MinValue()) << "clamped, not wrapped";
  EXPECT_EQ(DateTime::MaxValue().AddSeconds(10), DateTime::MaxValue());
}

class TrustedClockTest : public testing_support::EngineTest {};

TEST_F(TrustedClockTest, FollowsTheDeviceUntilASyncThenTheServer) {
  driver().wallClock().SetUtc(At(2024, 3, 7, 12, 0, 0));
  driver().wallClock().SetOffset(TimeSpan::FromHours(2));
  EXPECT_EQ(TimeUtils::GetStableServerTime(), At(2024, 3, 7, 12, 0, 0));
  EXPECT_EQ(TimeUtils::GetStableLocalTime(), At(2024, 3, 7, 14, 0, 0));

  RunFor(1.0);
  // From here time counts from the server's value: 5 s of running give 00:00:05, and the jump of
  // -48 hours changes nothing. Local time still adds the device's offset of 2 hours, hence
  // 02:00:05.
  TimeUtils::SyncServerTime(At(2030, 1, 1, 0, 0, 0));
  RunFor(5.0);
  driver().wallClock().Jump(TimeSpan::FromHours(-48));  // the player moves the device clock
  EXPECT_EQ(TimeUtils::GetStableServerTime(), At(2030, 1, 1, 0, 0, 5));
  EXPECT_EQ(TimeUtils::GetStableLocalTime(), At(2030, 1, 1, 2, 0, 5));
}

TEST_F(TrustedClockTest, TomorrowStampIsTheLastSecondOfToday) {
  driver().wallClock().SetOffset(TimeSpan());
  driver().wallClock().SetUtc(At(2024, 3, 7, 8, 30, 0));
  EXPECT_EQ(DateTimeUtils::GetTomorrowTimeStamp(), At(2024, 3, 7, 23, 59, 59));
}

}  // namespace
