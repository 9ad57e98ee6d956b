/*
 * Checks the ways a duration becomes text: a format with placeholders, a text whose units depend
 * on the size, one made from a TimeSpan, and a compact form. Each test runs a table of inputs
 * chosen around the points where the units change.
 */
#include <gtest/gtest.h>

#include "foundation/utils/game_utils_time.h"

namespace {

struct Case {
  const char* format;
  int64_t seconds;
  const char* expected;
};

TEST(TimeTexts, FormatPlaceholders) {
  // 3725 s is 1 h 2 min 5 s and 90061 s is 1 day 1 h 1 min 1 s. Doubled letters pad to two digits
  // and single ones do not.
  const Case cases[] = {
      {"%hh:%mm:%ss", 3725, "01:02:05"},
      {"%mm:%ss", 3725, "62:05"},  // minutes are not reduced without an hour
                                   // placeholder
      {"%mm:%ss", 119, "01:59"},
      {"%mm:%ss", -30, "00:0-30"},  // truncation toward zero, and the leading 0 for
                                    // negatives
      {"%dd %hh", 90061, "01 01"},
      {"%dd", 863999, "09"},
      {"%dd", 864000, "10"},
      {"%d:%h", 90061, "1:1"},
      {"%h:%m:%s", 3725, "1:2:5"},
      {"%ss", 5, "05"},
      {"%ss.%ms", 5, "05.0s"},  // "%m" takes the first two characters of "%ms"
      {"%mm:%ss.%ms", 65, "01:05.0"},
      {"%mm.%ms", 65, "01.65000"},  // millis are reduced only by a seconds
                                    // placeholder
      {"%mm:%ss", 0, "00:00"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(GameUtils::GetTimeString(c.format, c.seconds), c.expected) << c.format << " of " << c.seconds;
}

TEST(TimeTexts, ChosenBySize) {
  // Two neighbouring units are shown, starting with the largest that is not zero, and seconds
  // stand alone below a minute. Exactly 86400 s already counts as a day.
  const std::pair<int64_t, const char*> cases[] = {
      {90061, "01d 01h"}, {86399, "23h 59m"}, {86400, "01d 00h"}, {864000, "10d 00h"},
      {3725, "01h 02m"},  {3600, "01h 00m"},  {3599, "59m 59s"},  {125, "02m 05s"},
      {60, "01m 00s"},    {59, "59s"},        {0, "00s"},
  };
  for (auto [s, expected] : cases) EXPECT_EQ(GameUtils::GetTimeStringFormat(s), expected) << s;
}

TEST(TimeTexts, ByTimeSpan) {
  using engine::TimeSpan;
  // Here a day begins only above 24 hours: 86400 s is still "24h:00m", and one second more gives
  // "01d:00h". An hour does begin at exactly 3600 s. Fractions are cut off, so 61.9 s shows 01
  // second and 0.99 s shows nothing.
  const std::pair<TimeSpan, const char*> cases[] = {
      {TimeSpan::FromWholeSeconds(86400), "24h:00m"},
      {TimeSpan::FromWholeSeconds(86401), "01d:00h"},
      {TimeSpan::FromWholeSeconds(3600), "01h:00m"},
      {TimeSpan::FromWholeSeconds(3599), "59m:59s"},
      {TimeSpan::FromSeconds(61.9), "01m:01s"},
      {TimeSpan::FromWholeSeconds(1), "01s"},
      {TimeSpan::FromSeconds(0.99), ""},
  };
  for (auto [span, expected] : cases)
    EXPECT_EQ(GameUtils::GetTimeStringByTimeSpan(span), expected) << span.TotalSeconds();
}

TEST(TimeTexts, Compact) {
  // Units that are zero are left out, even in the middle: 3605 s is 1 h 0 min 5 s and gives
  // "1h5s". Zero itself therefore gives an empty text.
  const std::pair<int64_t, const char*> cases[] = {
      {3725, "1h2m5s"}, {3600, "1h"}, {3605, "1h5s"}, {600, "10m"},   {45, "45s"},
      {36000, "10h"},   {0, ""},      {60, "1m"},     {3660, "1h1m"}, {36010, "10h10s"},
  };
  for (auto [s, expected] : cases) EXPECT_EQ(GameUtils::GetTimeString(s), expected) << s;
}

}  // namespace
