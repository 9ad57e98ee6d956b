/*
 * Drives the static calls of GameAnalytics and AdjustController and checks what reaches two fakes,
 * the analytics service and the attribution service. A typical test sets the level statics, calls
 * GameAnalytics, then reads the recorded events back. One tracking call can feed both fakes: the
 * event goes to analytics by name, and the tracking table may turn the same name into an
 * attribution token. Tests that expect analytics events must call ReadyFacade() first, because the
 * service drops events until it is set up. The token mapping has no such need.
 */
#include "online/analytics/game_analytics.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "foundation/tables/table_manager.h"
#include "level/game_play_manager.h"
#include "online/analytics/adjust_controller.h"
#include "online/analytics/firebase_test_support.h"
#include "online/analytics/game_analytics_catalogue.h"

namespace {

using GamePlay::GamePlayManager;
using P = services::AnalyticsParameter;

// The level codes are built from these statics, so a test can choose a level without starting one.
// The arguments come in the order the codes print them: SetLevel(12, 105, 1000) gives
// 012_105_1000.
void SetLevel(int region, int hotel, int level) {
  GamePlayManager::currentRegion = region;
  GamePlayManager::currentHotel = hotel;
  GamePlayManager::currentLevel = level;
}

// Keeps the order of the dictionary, so comparing the result with a list checks the position of
// each parameter as well as its presence.
std::vector<std::string> Names(const AnalyticsParams& params) {
  std::vector<std::string> out;
  for (const auto& [k, v] : params) out.push_back(k);
  return out;
}

class GameAnalyticsTest : public FirebaseTest {
 protected:
  // Returns the whole history of the fake, not just the last call. A test that repeats calls has
  // to cut off the earlier part itself.
  std::vector<std::string> SentNames() {
    std::vector<std::string> out;
    for (const auto& e : analytics().events()) out.push_back(e.name);
    return out;
  }
  std::vector<std::string> AttributionTokens() {
    std::vector<std::string> out;
    for (const auto& e : fakes().attribution->events) out.push_back(e.token);
    return out;
  }
  // Replaces the whole table. A row holds the event name, the attribution token and a flag, and
  // the rows stay in the given order, which matters because the first row with a matching name
  // decides.
  void LoadTrackingTable(std::vector<EventTrackingData> rows) {
    auto table = std::make_shared<TableEventTracking>();
    table->configs = std::move(rows);
    TableManager::Instance()->tableEventTracking = table;
  }
};

// The prefix is chosen from the value, not from the length of the text. So -5 gets the same zeros
// as 9 and becomes "00-5" in the three-digit form. Numbers wider than the format are not cut: 1000
// stays "1000" in all three.
TEST(GameAnalyticsFormatTest, ZeroFillsPutTheirPrefixBeforeTheDecimalText) {
  struct Case {
    int n;
    const char* three;
    const char* two;
    const char* four;
  } cases[] = {{0, "000", "00", "0000"},       {9, "009", "09", "0009"},    {10, "010", "10", "0010"},
               {99, "099", "99", "0099"},      {100, "100", "100", "0100"}, {999, "999", "999", "0999"},
               {1000, "1000", "1000", "1000"}, {-5, "00-5", "0-5", "000-5"}};
  for (const auto& c : cases) {
    EXPECT_EQ(GameAnalytics::GetNumberFormat(c.n), c.three) << c.n;
    EXPECT_EQ(GameAnalytics::GetNumberFormatShort(c.n), c.two) << c.n;
    EXPECT_EQ(GameAnalytics::GetNumberFormatLong(c.n), c.four) << c.n;
  }
}

TEST_F(GameAnalyticsTest, LevelCodesComeFromTheLevelInPlay) {
  EXPECT_EQ(GameAnalytics::GetLevelFormat(), "001_001_001");  // the statics' start values
  SetLevel(1, 1, 7);
  EXPECT_EQ(GameAnalytics::GetLevelFormat(), "001_001_007");
  EXPECT_EQ(GameAnalytics::GetLevelFormatNew(), "01_01_0007");
  // Hotel 105 is wider than the two digits of the new format and level 1000 wider than the three
  // of the old one. Both are printed in full, so the codes have no fixed length.
  SetLevel(12, 105, 1000);
  EXPECT_EQ(GameAnalytics::GetLevelFormat(), "012_105_1000");
  EXPECT_EQ(GameAnalytics::GetLevelFormatNew(), "12_105_1000");
}

// The coded name is "LVL", the new level format and the ending's letter, so region 2, hotel 1,
// level 1 won gives LVL02_01_0001W. The limit looks at hotel and level but not at region: level 15
// is the last with a code, and hotel 2 has none even at level 3. The plain event is sent in each
// case.
TEST_F(GameAnalyticsTest, CodedLevelEventsOnlyInHotelOneUpToLevelFifteen) {
  ReadyFacade();
  struct Case {
    int region, hotel, level;
    std::vector<std::string> sent;
  } cases[] = {
      {1, 1, 15, {"LVL01_01_0015W", "GameWin"}},
      {1, 1, 16, {"GameWin"}},
      {1, 2, 3, {"GameWin"}},
      {2, 1, 1, {"LVL02_01_0001W", "GameWin"}},
  };
  for (const auto& c : cases) {
    SetLevel(c.region, c.hotel, c.level);
    // The fake still holds the events of the earlier cases, so only the names past this count
    // belong to the current one.
    size_t before = analytics().events().size();
    AnalyticsParams params{{"coin_total", 120}};
    GameAnalytics::TrackEventGamePlay(GameAnalytics::LevelCodes::Win, &params);
    GameAnalytics::TrackEventGamePlayOld(GameAnalytics::Events::GameWin, &params);
    auto names = SentNames();
    EXPECT_EQ(std::vector<std::string>(names.begin() + before, names.end()), c.sent) << c.hotel << "/" << c.level;
  }
}

TEST_F(GameAnalyticsTest, CodedAndPlainEventsShareTheCallersDictionary) {
  ReadyFacade();
  SetLevel(1, 1, 3);
  // The caller's level of 99 is deliberately wrong: it shows that the level in play wins over a
  // value already in the dictionary.
  AnalyticsParams params{{"coin_earn", 40}, {"level", 99}};
  GameAnalytics::TrackEventGamePlay(GameAnalytics::LevelCodes::Lose, &params);
  GameAnalytics::TrackEventGamePlayOld(GameAnalytics::Events::GameLose, &params);
  auto events = analytics().events();
  ASSERT_EQ(events.size(), 2u);
  // "level" is overwritten where it stood, in second place, while the other common entries are
  // appended behind the caller's. The second call writes the same keys into the same dictionary
  // again, so it still has six entries and no duplicates. Plain ints arrive at the service as
  // 64-bit values.
  std::vector<P> expected{{"coin_earn", int64_t{40}},
                          {"level", int64_t{3}},
                          {"region", int64_t{1}},
                          {"hotel", int64_t{1}},
                          {"level_format", std::string("001_001_003")},
                          {"is_test", std::string("0")}};
  EXPECT_EQ(*events[0].parameters, expected);
  EXPECT_EQ(*events[1].parameters, expected);

  GameAnalytics::TrackEventGamePlayOld(GameAnalytics::Events::RetryGameLose);  // no dictionary: a new one
  // The five are the common entries alone: level, region, hotel, level_format and is_test.
  EXPECT_EQ(analytics().events().back().parameters->size(), 5u);
}

TEST_F(GameAnalyticsTest, AnEmptyOrAbsentDictionarySendsNothingAtAll) {
  ReadyFacade();
  // The row is enabled, so the empty attribution list below shows that the mapping was skipped
  // too, not that it had nothing to map.
  LoadTrackingTable({{"GemChange", "tokgem", 1}});
  AnalyticsParams empty;
  GameAnalytics::TrackEvent("GemChange", &empty);
  // An explicit null differs from leaving the argument out: null sends nothing, while the call
  // with the name alone further down sends the event.
  GameAnalytics::TrackEvent("GemChange", nullptr);
  EXPECT_TRUE(analytics().events().empty());
  EXPECT_TRUE(fakes().attribution->events.empty());
  // The common entries are not added to the caller's dictionary on this path.
  EXPECT_TRUE(empty.empty());

  GameAnalytics::TrackEvent("GemChange");  // the event without parameters
  ASSERT_EQ(analytics().events().size(), 1u);
  EXPECT_FALSE(analytics().events()[0].parameters.has_value());
  EXPECT_EQ(AttributionTokens(), std::vector<std::string>{"tokgem"});
}

// Calls the mapping directly, so no analytics set-up is needed. Only a flag of 1 sends: the row
// with 0 and the row with 2 both stay silent.
TEST_F(GameAnalyticsTest, TheFirstMatchingTrackingRowDecides) {
  LoadTrackingTable({{"GameWin", "tokoff", 0},
                     {"GameWin", "tokwin", 1},
                     {"StartGamePlay", "tokstart", 1},
                     {"BackMap", "tokback", 2},
                     {"gamewin", "tokcase", 1}});
  struct Case {
    const char* event;
    std::vector<std::string> tokens;
  } cases[] = {{"GameWin", {}},  // the first row is disabled: later rows are never used
               {"StartGamePlay", {"tokstart"}},
               {"BackMap", {}},
               {"ClickRate", {}}};
  for (const auto& c : cases) {
    // Without this the tokens of an earlier case would be compared again with the next one.
    fakes().attribution->events.clear();
    AdjustController::TrackingAutoEvent(c.event, nullptr);
    EXPECT_EQ(AttributionTokens(), c.tokens) << c.event;
  }
  // The log is not cleared between the cases, so these checks cover all four calls together.
  EXPECT_EQ(log().Count("TrackingAutoEvent firebaseEvent StartGamePlay | adjust_event"), 1);
  EXPECT_FALSE(log().Contains("tokstart"));  // tokens are settings: never in the log
  EXPECT_EQ(log().Errors().size(), 1u);
}

// Covers two states, no table set and a table without rows. Both end quietly, unlike the test
// above, where a filled table leads to one logged error.
TEST_F(GameAnalyticsTest, WithoutTheTableOrItsRowsNothingIsMapped) {
  AdjustController::TrackingAutoEvent("GameWin", nullptr);
  TableManager::Instance()->tableEventTracking = std::make_shared<TableEventTracking>();  // no rows
  AdjustController::TrackingAutoEvent("GameWin", nullptr);
  EXPECT_TRUE(fakes().attribution->events.empty());
  EXPECT_TRUE(log().Errors().empty());
}

// Here the facade exists but its set-up is never completed. Attribution still gets its token, so
// the mapping must not be made to depend on the analytics service being ready.
TEST_F(GameAnalyticsTest, TheMappingRunsEvenWhileTheServiceDropsTheEvent) {
  LoadTrackingTable({{"StartGamePlay", "tokstart", 1}});
  facade();  // first run: not set up
  GameAnalytics::TrackEventGamePlayOld("StartGamePlay");
  EXPECT_TRUE(analytics().events().empty());
  EXPECT_EQ(AttributionTokens(), std::vector<std::string>{"tokstart"});
}

// The number after "Pur" is the whole part of the amount, cut and not rounded: 4.99 gives Pur4.
// Spending 0.5 gives Pur0, which is distinct from "Free", the answer for exactly zero.
TEST_F(GameAnalyticsTest, UserTypeFollowsTheMoneySpent) {
  EXPECT_EQ(GameAnalytics::GetUserType(), "Free");  // nothing spent yet
  struct Case {
    float spent;
    const char* type;
  } cases[] = {{0.0f, "Free"}, {4.99f, "Pur4"}, {0.5f, "Pur0"}, {12.0f, "Pur12"}};
  for (const auto& c : cases) {
    DataManager::Get()->currency.SetTotalMoneySpent(c.spent);
    EXPECT_EQ(GameAnalytics::GetUserType(), c.type) << c.spent;
  }
  EXPECT_EQ(GameAnalytics::GetListPopupParams(), "[]");
}

// Each call raises the stored count by one and then sends the new total. The fake lists each
// setting of a property separately, which is why TOTAL_ADS appears with 1 and again with 2.
TEST_F(GameAnalyticsTest, CountingAdsStoresTheCountAndSetsItsProperty) {
  ReadyFacade();
  GameAnalytics::SetCountAds();
  GameAnalytics::SetCountAds();
  EXPECT_EQ(PreferencesManager::GetInt("ADS_COUNT"), 2);
  // LAST_LEVEL_WIN takes the level code at the moment of the call, so the level has to be set
  // before it.
  SetLevel(1, 2, 4);
  GameAnalytics::SetLastLevelWin();
  EXPECT_EQ(analytics().userProperties(),
            (std::vector<std::pair<std::string, std::string>>{
                {"TOTAL_ADS", "1"}, {"TOTAL_ADS", "2"}, {"LAST_LEVEL_WIN", "001_002_004"}}));
}

// The location is worked out at each call from the loaded scene, so it changes with the second
// load. Both scenes are registered with empty builders, as nothing in them is needed.
TEST_F(GameAnalyticsTest, TheLocationIsGamePlayOnlyInTheLevelScene) {
  eng().RegisterScene("GamePlay", [] {});
  eng().RegisterScene("Map", [] {});
  eng().LoadSceneImmediate("GamePlay");
  EXPECT_EQ(GameAnalytics::GetTrackingLocation(), "GamePlay");
  eng().LoadSceneImmediate("Map");
  EXPECT_EQ(GameAnalytics::GetTrackingLocation(), "Map");
}

TEST_F(GameAnalyticsTest, TheCurrencySetFollowsTheCallersEntriesAndReplacesSameNames) {
  SetLevel(1, 2, 5);
  AnalyticsParams params{{"change_type", "DAILY_BONUS"}, {"location", "Map"}, {"hotel_id", 5}};
  // The second number ends up in value_after and the third in value_before: 100 before, a change
  // of 30, 70 after.
  GameAnalytics::AddCurrencyParams(params, 30, 70, 100, 2);
  // hotel_id keeps its third place although its value changes from 5 to 2. Names that are new to
  // the dictionary follow the caller's entries.
  EXPECT_EQ(Names(params), (std::vector<std::string>{"change_type", "location", "hotel_id", "level", "value_change",
                                                     "value_after", "value_before", "step"}));
  EXPECT_EQ(*params.get("hotel_id"), AnalyticsValue(2));
  EXPECT_EQ(*params.get("value_before"), AnalyticsValue(100));
  EXPECT_EQ(*params.get("value_after"), AnalyticsValue(70));
  EXPECT_EQ(*params.get("level"), AnalyticsValue("001_002_005"));
  EXPECT_EQ(*params.get("step"), AnalyticsValue("[]"));
}

// The endings share most of the list. The ninth name is coin_total for a win and coin_earn for a
// loss, and lose_by is added at the end for a loss but not for a win or a return to the map.
TEST_F(GameAnalyticsTest, TheLevelResultSetKeepsItsOrderPerEnding) {
  GameAnalytics::LevelResultValues v;
  v.coins = 150;
  v.superMachines = true;
  auto win = GameAnalytics::LevelResultParams(v, GameAnalytics::LevelEnd::Win);
  EXPECT_EQ(Names(win), (std::vector<std::string>{"goal_coin", "goal_like", "goal_key", "goal_smile", "goal_match_key",
                                                  "lv_trash", "lv_banished", "lv_expire", "coin_total", "like", "smile",
                                                  "match_key", "key", "buy_nsc", "music_show", "magic_wand",
                                                  "boost_x2_coin", "flash_speed", "supper_staff"}));
  // Flags are sent as the numbers 1 and 0. superMachines was set and appears under the key
  // "supper_staff"; flash_speed was left at its default.
  EXPECT_EQ(*win.get("supper_staff"), AnalyticsValue(1));
  EXPECT_EQ(*win.get("flash_speed"), AnalyticsValue(0));
  auto lose = GameAnalytics::LevelResultParams(v, GameAnalytics::LevelEnd::Lose, "MissOrder");
  EXPECT_EQ(Names(lose)[8], "coin_earn");
  EXPECT_EQ(Names(lose).back(), "lose_by");
  EXPECT_EQ(*lose.get("lose_by"), AnalyticsValue("MissOrder"));
  EXPECT_FALSE(GameAnalytics::LevelResultParams(v, GameAnalytics::LevelEnd::BackMap).contains("lose_by"));

  // Both totals are sent as text, even the count, so the expected value is "2" and not the number
  // 2. The amount is printed with two decimals.
  auto totals = GameAnalytics::PackTotalParams(5.98f, 2);
  EXPECT_EQ(*totals.get("total_spent"), AnalyticsValue("5.98"));
  EXPECT_EQ(*totals.get("total_iap"), AnalyticsValue("2"));
}

TEST_F(GameAnalyticsTest, AttributionStartsOnceWhenItsObjectWakes) {
  AdjustController::Instance();
  // A second component on another object wakes as well, yet the service must have been started
  // only once.
  eng().CreateObject("copy")->AddComponent<AdjustController>();
  ASSERT_EQ(fakes().attribution->starts.size(), 1u);
  EXPECT_EQ(fakes().attribution->starts[0].environment, services::AttributionEnvironment::Production);
  EXPECT_EQ(fakes().attribution->starts[0].logLevel, "info");
  EXPECT_FALSE(fakes().attribution->starts[0].appToken.empty());

  // This path does not use the tracking table: the constant is itself the token. The product id is
  // attached twice, once for partners and once for callbacks.
  AdjustController::TrackRevenue(AdjustController::EVENT_NAME_BUY_IAP, 4.99, "USD", "gem_pack_1");
  const auto& revenue = fakes().attribution->events.back();
  EXPECT_EQ(revenue.token, AdjustController::EVENT_NAME_BUY_IAP);
  EXPECT_EQ(revenue.revenue, 4.99);
  EXPECT_EQ(revenue.currency, "USD");
  using Pairs = std::vector<std::pair<std::string, std::string>>;
  EXPECT_EQ(revenue.partnerParameters, (Pairs{{"product_id", "gem_pack_1"}}));
  EXPECT_EQ(revenue.callbackParameters, (Pairs{{"product_id", "gem_pack_1"}}));
}

}  // namespace
