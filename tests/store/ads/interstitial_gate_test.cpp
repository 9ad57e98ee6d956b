/*
 * Checks the gate that decides whether an interstitial may show at a placement, and the text form
 * in which the time of the last one is stored. The gate combines the configuration, the player's
 * level and purchases, a counter per placement and the time since the last interstitial, the last
 * two kept in preferences. The tests write that state first and then ask the gate directly, so no
 * network takes part. Asking moves the counter but does not store a time.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "ads_test_support.h"
#include "platform/engine/clock.h"
#include "store/ads/last_interstitial_time.h"

namespace {

using ads_test::AdsTest;

// Without num_show the entry behaves as if it were 2, as the rows using it show.
constexpr const char* kPause = R"({"InterstitialCall": {"Pause": {"can_show": true}}})";
constexpr const char* kPauseOff =
    R"({"InterstitialCondition": {"default_can_show": 1}, "InterstitialCall": {"Pause": {"can_show": false}}})";
constexpr const char* kDefault2 = R"({"InterstitialCondition": {"default_can_show": 2}})";

// One row: a configuration and a player, then opportunities at one placement.
struct GateCase {
  const char* name;
  const char* config;
  int hotel1Level;
  int packsBought;
  int counterBefore;
  // Empty means no time is stored, so the gap rule has nothing to refuse.
  std::optional<double> lastShownAgo;  // seconds; negative: the clock was set back since
  const char* place;
  std::vector<bool> expected;  // one per opportunity
  int counterAfter;
};

// The counter goes up before it is compared, and the result must exceed num_show: from 0 with a
// limit of 2, the opportunities count 1, 2, 3, 4 and the last two pass. Configuration, level and
// purchase refusals leave the counter alone, whereas a refusal for the time gap comes after
// counting, so 2 becomes 3 at 119.9 s. The gap is inclusive at 120 s.
const GateCase kGateCases[] = {
    {"the built-in configuration never shows", "{}", 40, 0, 9, {}, "Pause", {false, false, false}, 9},
    {"num_show 2 shows the third and on", kPause, 5, 0, 0, {}, "Pause", {false, false, true, true}, 4},
    {"119.9 s since the last refuses but counts", kPause, 5, 0, 2, 119.9, "Pause", {false}, 3},
    {"120.0 s since the last allows", kPause, 5, 0, 2, 120.0, "Pause", {true}, 3},
    {"below min_level refuses, not counting", kPause, 2, 0, 0, {}, "Pause", {false, false, false}, 0},
    {"a bought pack refuses, not counting", kPause, 5, 1, 5, {}, "Pause", {false}, 5},
    {"the entry beats the default", kPauseOff, 5, 0, 5, {}, "Pause", {false, false}, 5},
    {"an unlisted placement takes the default", kPauseOff, 5, 0, 0, {}, "Shop", {false, false, true}, 3},
    {"default_can_show 2 is not 1", kDefault2, 5, 0, 4, {}, "Shop", {false}, 4},
    {"a clock set back since the last refuses", kPause, 5, 0, 2, -3600.0, "Pause", {false, false}, 4},
};

TEST_F(AdsTest, TheGateByConfigurationPlayerAndTime) {
  for (const GateCase& c : kGateCases) {
    SCOPED_TRACE(c.name);
    NewRun();
    UseConfig(c.config);
    DataManager::Get()->GetDataHotel(1)->SetLevel(c.hotel1Level);
    DataManager::Get()->currency.SetTotalBuyIAP(c.packsBought);
    PreferencesManager::SetInt(std::string("AdPlace_") + c.place, c.counterBefore);
    // The sign is flipped, so 119.9 stores a moment in the past and -3600 stores one an hour ahead
    // of now. No frames run between this and the question, which keeps the 120.0 boundary exact.
    if (c.lastShownAgo) LastInterstitialTime::Store(engine::DeviceClock::LocalNow().AddSeconds(-*c.lastShownAgo));

    std::vector<bool> got;
    // Passing the gate twice in a row is possible here because nothing is shown, so no new time
    // starts the gap again.
    for (size_t i = 0; i < c.expected.size(); ++i) got.push_back(ads().CheckShowInterstitialByAdsPlace(c.place));
    EXPECT_EQ(got, c.expected);
    EXPECT_EQ(Counter(c.place), c.counterAfter);
  }
}

// The stored time lies 3600 s ahead, so the gap starts at -3600. Jumping 3719 s brings it to 119,
// still refused, and one more second makes it 120 and opens the gate.
TEST_F(AdsTest, AfterTheClockWasSetBackTheGapCountsFromTheStoredTime) {
  UseConfig(R"({"InterstitialCall": {"Pause": {"can_show": true, "num_show": 0}}})");
  LastInterstitialTime::Store(engine::DeviceClock::LocalNow().AddHours(1));
  EXPECT_FALSE(ads().checkCanShowInterstitialLastTimeShow());
  driver().wallClock().Jump(engine::TimeSpan::FromWholeSeconds(3600 + 119));
  EXPECT_FALSE(ads().checkCanShowInterstitialLastTimeShow());
  driver().wallClock().Jump(engine::TimeSpan::FromWholeSeconds(1));
  EXPECT_TRUE(ads().CheckShowInterstitialByAdsPlace("Pause"));
}

TEST_F(AdsTest, AnUnreadableStoredTimeCountsAsNoneWithOneLogLine) {
  UseConfig(R"({"InterstitialCall": {"Pause": {"can_show": true, "num_show": 0}}})");
  PreferencesManager::SetString(LastInterstitialTime::KEY, "07.03.2024 18:05");
  // Cleared after the setup, so the single warning counted below comes from this one question to
  // the gate.
  log().Clear();
  EXPECT_TRUE(ads().CheckShowInterstitialByAdsPlace("Pause"));
  const auto warnings = log().Texts(engine::LogLevel::Warning);
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_EQ(warnings[0], "LAST_TIME_SHOW_INTERSTITIAL cannot be read: counted as no interstitial shown yet");
}

// The stored form is fixed, so it reads back on any device whatever its language.
TEST(LastInterstitialTimeText, IsoLocalTimeWithSevenFractionDigits) {
  // A tick is 100 ns, so 1234567 ticks are 0.1234567 s and fill all seven fraction digits. A
  // shorter fraction would lose ticks on the way back.
  auto moment =
      engine::DateTime::FromParts(2024, 3, 7, 18, 5, 9, 0, engine::DateTimeKind::Local)->Add(engine::TimeSpan(1234567));
  EXPECT_EQ(LastInterstitialTime::ToText(moment), "2024-03-07T18:05:09.1234567");
  auto back = LastInterstitialTime::Parse("2024-03-07T18:05:09.1234567");
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(back->ticks(), moment.ticks());
  EXPECT_EQ(LastInterstitialTime::ToText(engine::DateTime::MinValue()), "0001-01-01T00:00:00.0000000");

  // Parsing is strict about form and about the calendar: a missing fraction, a space for the T, 30
  // February, hour 24 and a letter among the digits each give no value instead of a nearby time.
  for (const char* bad : {"", "2024-03-07T18:05:09", "2024-03-07 18:05:09.1234567", "2024-02-30T18:05:09.0000000",
                          "2024-03-07T24:00:00.0000000", "3/7/2024 6:05:09 PM", "2024-03-07T18:05:09.12345x7"}) {
    SCOPED_TRACE(bad);
    EXPECT_FALSE(LastInterstitialTime::Parse(bad).has_value());
  }
}

}  // namespace
