/*
 * Pins what each balance operation stores, which bus event it fires and which analytics event it
 * sends, in what order. The fixture's recorder tags every bus event with the number of analytics
 * events sent since Begin, so "Gem@0" means before the operation's own analytics event and
 * "Coin@1" after it. Tests that look at events call Begin after their setup, which keeps the setup
 * out of the record. Exact parameter lists also fix the order in which a dictionary is filled.
 */
#include "foundation/currency/currency_manager.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "currency_test_support.h"
#include "foundation/data/data_manager.h"
#include "level/game_play_manager.h"

namespace {

using currency_test::CurrencyTest;
using S = std::vector<std::string>;

// The raise flag is not uniform, and listeners may depend on that: a quiet SetCoin still fires its
// event, and AddCoin with raise is the one operation here that fires after its analytics event.
// For AddBooster the change type picks the analytics name.
TEST_F(CurrencyTest, EachOperationFiresItsEventInItsPlaceAroundTheAnalyticsEvent) {
  struct Case {
    const char* name;
    std::function<void()> op;
    S heard;  // event@analytics events sent before it
    const char* sent;
  } cases[] = {
      {"AddGem raise", [] { CurrencyManager::AddGem(5, true); }, {"Gem@0"}, "GemChange"},
      {"AddGem quiet", [] { CurrencyManager::AddGem(5, false); }, {}, "GemChange"},
      {"SetGem raise", [] { CurrencyManager::SetGem(5, true); }, {"Gem@0"}, "GemForceSet"},
      {"SetGem quiet", [] { CurrencyManager::SetGem(5, false); }, {}, "GemForceSet"},
      {"CostGem", [] { CurrencyManager::CostGem(5); }, {"Gem@0"}, "GemChange"},
      {"SetCoin raise", [] { CurrencyManager::SetCoin(2, 5, true); }, {"Coin@0"}, "CoinForceSet"},
      {"SetCoin quiet", [] { CurrencyManager::SetCoin(2, 5, false); }, {"Coin@0"}, "CoinForceSet"},
      {"AddCoin raise", [] { CurrencyManager::AddCoin(2, 5, true); }, {"Coin@1"}, "CoinChange"},
      {"AddCoin quiet", [] { CurrencyManager::AddCoin(2, 5, false); }, {}, "CoinChange"},
      {"CostCoin", [] { CurrencyManager::CostCoin(2, 5); }, {"Coin@0"}, "CoinChange"},
      {"MinusBooster", [] { CurrencyManager::MinusBooster(BoostType::Rocket, 1); }, {"Boost@0"}, "BoostSpent"},
      {"AddBooster earn",
       [] { CurrencyManager::AddBooster(BoostType::Genie, 1, true, nullptr, CURRENCY_CHANGE_TYPE::EARN); },
       {"Boost@0"},
       "BoostEarn"},
      {"AddBooster purchase quiet",
       [] { CurrencyManager::AddBooster(BoostType::Genie, 1, false, nullptr, CURRENCY_CHANGE_TYPE::PURCHASE); },
       {},
       "BoostPurchase"},
      {"SetBooster raise",
       [] { CurrencyManager::SetBooster(BoostType::SuperStaff, 4, true); },
       {"Boost@0"},
       "BoostForceSet"},
      {"SetBooster quiet", [] { CurrencyManager::SetBooster(BoostType::SuperStaff, 4, false); }, {}, "BoostForceSet"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Balances carry over from case to case, but the record starts afresh, so the counts after @
    // restart at 0.
    Begin();
    c.op();
    EXPECT_EQ(Heard(), c.heard);
    EXPECT_EQ(Sent(), S{c.sent});
  }
}

TEST_F(CurrencyTest, AnalyticsValuesAndNoLowerBound) {
  CurrencyManager::SetGem(10, false);
  // 10 - 30 = -20: spending is not refused or clamped, and value_change reports the amount spent
  // as a positive number.
  CurrencyManager::CostGem(30);
  EXPECT_EQ(CurrencyManager::GetGem(), -20);
  EXPECT_EQ(LastParams(), (S{"level='001_001_001'", "value_change=30", "value_after=-20", "value_before=10",
                             "step='[]'", "is_test='0'"}));

  GamePlay::GamePlayManager::currentRegion = 1;
  GamePlay::GamePlayManager::currentHotel = 2;
  GamePlay::GamePlayManager::currentLevel = 15;
  // "step" is set here to show that the operation overwrites it with '[]' while it keeps its
  // second place.
  AnalyticsParams params{{"change_type", "GameWin"}, {"step", "mine"}};
  CurrencyManager::AddCoin(2, 100, false, &params);
  EXPECT_EQ(LastParams(), (S{"change_type='GameWin'", "step='[]'", "level='001_002_015'", "value_change=100",
                             "value_after=100", "value_before=0", "hotel_id=2", "is_test='0'"}))
      << "the caller's keys first, a key of the same name overwritten in place";
  // Two keys of the caller plus level, value_change, value_after, value_before, hotel_id and
  // is_test.
  EXPECT_EQ(params.size(), 8u) << "the caller's dictionary was filled in place (is_test too)";

  // value_change carries the forced value 7, not the difference of 4 from the count before.
  CurrencyManager::SetBooster(BoostType::DoubleIncome, 7, false);
  EXPECT_EQ(LastParams(),
            (S{"level='001_002_015'", "value_change=7", "value_after=7", "value_before=3", "step='[]'", "is_test='0'"}))
      << "a new booster count starts at 3";
}

TEST_F(CurrencyTest, ASharedDictionaryCarriesTheHotelOnToLaterEvents) {
  AnalyticsParams params;
  // The coin event leaves hotel_id in the dictionary. The gem event overwrites level and the
  // values in place but has no hotel of its own, so the 3 remains.
  CurrencyManager::AddCoin(3, 10, true, &params);
  CurrencyManager::AddGem(1, true, &params);
  auto events = analytics().events();
  ASSERT_GE(events.size(), 2u);
  EXPECT_EQ(events.back().name, "GemChange");
  EXPECT_EQ(LastParams(), (S{"level='001_001_001'", "value_change=1", "value_after=1", "value_before=0", "hotel_id=3",
                             "step='[]'", "is_test='0'"}))
      << "the gem event carries the coin event's hotel";
}

TEST_F(CurrencyTest, LegacyRegionCoinsMoveIntoHotelOneOnce) {
  DataManager& m = *DataManager::Get();
  // Both stores are filled before Begin, so that anything heard afterwards would come from GetCoin
  // itself.
  m.SetCoinRegion(1, 50);
  m.SetCoin(1, 20);
  Begin();
  // The first read adds the 50 old region coins to the hotel's 20 and empties the region. The
  // second read must still give 70, not 120.
  EXPECT_EQ(CurrencyManager::GetCoin(1), 70);
  EXPECT_EQ(m.GetCoinRegion(1), 0);
  EXPECT_EQ(CurrencyManager::GetCoin(1), 70);
  EXPECT_TRUE(Heard().empty()) << "no event";
  EXPECT_TRUE(Sent().empty()) << "no analytics";
  m.SetCoinRegion(1, 5);
  EXPECT_EQ(CurrencyManager::GetCoin(2), 0) << "other hotels read their own coins only";
  EXPECT_EQ(m.GetCoinRegion(1), 5);
  // The move runs again whenever region coins are present: 70 + 5 = 75 before, 76 after.
  CurrencyManager::AddCoin(1, 1, false);
  EXPECT_EQ(LastParams()[2], "value_after=76");
  EXPECT_EQ(LastParams()[3], "value_before=75") << "the value before is read after the move";
}

TEST_F(CurrencyTest, BoostersOutsideTheSixChangeNothingButStillReport) {
  // A value with no booster behind it: it reads as 0, and nothing may be written for it.
  const auto other = static_cast<BoostType>(9);
  EXPECT_EQ(CurrencyManager::GetBoosterQuantity(other), 0);
  EXPECT_EQ(CurrencyManager::GetBoosterQuantity(static_cast<BoostType>(-1)), 0);
  const std::string storedBefore = engine::Preferences::Current().GetString("cr_i");
  Begin();
  CurrencyManager::AddBooster(other, 2, true);
  CurrencyManager::MinusBooster(other, 2);
  // The second event is tagged 1 because AddBooster's analytics event had gone out by then.
  EXPECT_EQ(Heard(), (S{"Boost@0", "Boost@1"}));
  EXPECT_EQ(Sent(), (S{"BoostEarn", "BoostSpent"}));
  EXPECT_EQ(LastParams(), (S{"level='001_001_001'", "value_change=2", "value_after=0", "value_before=0", "step='[]'",
                             "is_test='0'"}));
  EXPECT_EQ(engine::Preferences::Current().GetString("cr_i"), storedBefore);
  // Achievement 3 grows by the amount spent, here 2, without asking whether the booster exists.
  EXPECT_EQ(DataManager::Get()->achievement.GetModel(3)->score, 2) << "still counted as used";
}

TEST_F(CurrencyTest, SpendingABoosterYouDoNotHaveLeavesMinusOneAndCountsIt) {
  CurrencyManager::SetBooster(BoostType::Rocket, 0, false);
  // Nothing checks the stock first: 0 - 1 is stored as -1, and the achievement grows by the 1
  // spent.
  CurrencyManager::MinusBooster(BoostType::Rocket, 1);
  EXPECT_EQ(CurrencyManager::GetBoosterQuantity(BoostType::Rocket), -1);
  EXPECT_EQ(DataManager::Get()->achievement.GetModel(3)->score, 1);
}

TEST_F(CurrencyTest, EachBoosterKeepsItsOwnCount) {
  const BoostType all[] = {BoostType::SuperStaff,    BoostType::Rocket,       BoostType::Genie,
                           BoostType::SuperMachines, BoostType::DoubleIncome, BoostType::InfiniteLives};
  // Different numbers from 10 to 15 make two boosters sharing a key show up. The stored JSON lists
  // the keys in the order they are first written here.
  int n = 10;
  for (BoostType t : all) CurrencyManager::SetBooster(t, n++, false);
  EXPECT_EQ(engine::Preferences::Current().GetString("cr_i"),
            R"({"spstaff":10,"rocket":11,"genie":12,"spmc":13,"db_income":14,"inf_live":15})");
  n = 10;
  for (BoostType t : all) EXPECT_EQ(CurrencyManager::GetBoosterQuantity(t), n++);
}

}  // namespace
