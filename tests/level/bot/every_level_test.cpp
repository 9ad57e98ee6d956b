// Every authored level is played twice on the virtual clock: by the
// scripted player, who must win it, and by an idle player (nothing tapped),
// who must lose it. One test case per hotel and level, so the suite runs
// them in parallel and a failure names the level. Both play with what a
// player owns on reaching the level (`ReachLevel`: the levels before won,
// their coins spent on upgrades); the scripted player's win must pay at
// least what that progress counts on for the level.
//
// Hotels 2 and 3 come as downloads: each case installs the hotel's built
// archive first, as a finished download leaves it.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <tuple>

#include "foundation/currency/currency_manager.h"
#include "foundation/data/data_manager.h"
#include "level/data/game_previous_state.h"
#include "level/game_play_data_manager.h"
#include "level/game_play_manager.h"
#include "platform/resources/paths.h"
#include "support/engine_fixture.h"
#include "support/hotel_download.h"
#include "support/level_bot.h"
#include "support/level_driver.h"
#include "support/player_progress.h"
#include "support/temp_dir.h"

namespace every_level_test {

using GamePlay::GamePlayManager;
using GamePlay::GamePreviousState;
using testing_support::LevelBot;
using testing_support::LevelDriver;

// Levels the scripted player does not win yet, with the upgrades a player
// owns by then: it falls short of the goal, or misses a guest or an order on
// a level that forbids it (see the report of the run in each skipped case).
// They are still played; one that is won fails here so that it leaves this
// list. None is left since the levels were retuned for one main character.
bool NotWonYet(int hotel, int level) {
  static const std::set<int> hotel1 = {};
  static const std::set<int> hotel2 = {};
  static const std::set<int> hotel3 = {};
  return (hotel == 1 && hotel1.contains(level)) || (hotel == 2 && hotel2.contains(level)) ||
         (hotel == 3 && hotel3.contains(level));
}

constexpr int kHotels = 3;
constexpr int kMaxLevels = 30;
// After the clock runs out the level still needs its last check.
constexpr double kGrace = 30;

class EveryLevelTest : public testing_support::EngineTest, public ::testing::WithParamInterface<std::tuple<int, int>> {
 protected:
  testing_support::TempDir data;
  EveryLevelTest() {
    engine::Paths::SetPersistentDataPath(data.path());
    if (hotel() > 1) installError = testing_support::InstallHotelDownload(hotel(), data.path());
  }
  std::string installError;
  int hotel() const { return std::get<0>(GetParam()); }
  int number() const { return std::get<1>(GetParam()); }
  std::string Name() const { return "hotel " + std::to_string(hotel()) + " level " + std::to_string(number()); }

  // Prepares the level; false (the test skipped) when the hotel has no such
  // level or no floor installed.
  bool Enter(LevelDriver& play, std::string* skip) {
    EXPECT_EQ(installError, "") << Name();
    const auto& levels = GamePlay::GamePlayDataManager::Instance()->allLevelData;
    if (!levels.contains(number())) {
      *skip = Name() + ": not authored";
      return false;
    }
    // A player reaches level N with every hotel before this one complete
    // (likes and smiles unlock in hotel 1), the levels before it won and
    // their coins spent on upgrades.
    for (int before = 1; before < hotel(); ++before) {
      DataManager::Get()->GetDataHotel(before)->SetUnLock(1);
      DataManager::Get()->GetDataHotel(before)->SetLevel(kMaxLevels);
    }
    progress_ = testing_support::ReachLevel(hotel(), number());
    if (!play.Prepare(number()) || !play.floor()) {
      *skip = Name() + ": the hotel's floor is not installed";
      return false;
    }
    return true;
  }
  testing_support::PlayerProgress progress_;

  std::string Owned() const {
    std::string owned;
    for (const std::string& b : progress_.bought) owned += (owned.empty() ? "" : ", ") + b;
    std::string boosters;
    for (const std::string& b : progress_.boosters) boosters += " " + b;
    return "bought: " + (owned.empty() ? std::string("nothing") : owned) +
           (boosters.empty() ? "" : "; boosters:" + boosters);
  }
  double Limit() const {
    return GamePlay::GamePlayDataManager::Instance()->allLevelData.at(number()).time_limit + kGrace;
  }
};

TEST_P(EveryLevelTest, TheScriptedPlayerWins) {
  LevelDriver play(driver(), hotel());
  std::string skip;
  if (!Enter(play, &skip)) GTEST_SKIP() << skip;
  ASSERT_TRUE(play.Begin()) << Name() << ": the level did not start";
  const int pay = testing_support::LevelPay(hotel(), number());
  const int coins = CurrencyManager::GetCoin(hotel());
  LevelBot bot(play);
  ASSERT_TRUE(bot.PlayUntilResult(Limit())) << Name() << ": no result for the scripted player";
  const GamePlay::LevelData& c = play.Counters();
  const std::string score = "gold " + std::to_string(c.gold) + ", keys " + std::to_string(c.keys) + ", likes " +
                            std::to_string(c.likes) + ", smiles " + std::to_string(c.smiles) + ", match keys " +
                            std::to_string(c.match_keys) + ", banished " + std::to_string(c.no_banished) +
                            ", expired " + std::to_string(c.no_expire) + "; " + bot.Report() + "; " + Owned();
  if (NotWonYet(hotel(), number())) {
    ASSERT_NE(play.Result(), GamePreviousState::Win) << Name() << ": now won, take it off the not-won-yet list";
    GTEST_SKIP() << Name() << ": not won yet by the scripted player (" << score << ")";
  }
  ASSERT_EQ(play.Result(), GamePreviousState::Win) << Name() << ": the scripted player did not win (" << score << ")";
  // The win popup pays; the progress of later levels counts on at least this.
  play.AdvanceUntil([&] { return CurrencyManager::GetCoin(hotel()) > coins; }, 10);
  EXPECT_GE(CurrencyManager::GetCoin(hotel()) - coins, pay)
      << Name() << ": the win paid less than later levels count on";
}

TEST_P(EveryLevelTest, AnIdlePlayerLoses) {
  LevelDriver play(driver(), hotel());
  std::string skip;
  if (!Enter(play, &skip)) GTEST_SKIP() << skip;
  ASSERT_TRUE(play.Begin()) << Name() << ": the level did not start";
  // Lost: the result, or the paid second chance the level offers instead.
  ASSERT_TRUE(play.AdvanceUntil([&] { return play.HasResult() || GamePlayManager::showSecondChance.get(); }, Limit()))
      << Name() << ": no result for an idle player";
  if (play.HasResult()) {
    EXPECT_NE(play.Result(), GamePreviousState::Win) << Name() << ": an idle player won";
  }
}

INSTANTIATE_TEST_SUITE_P(Hotels, EveryLevelTest,
                         ::testing::Combine(::testing::Range(1, kHotels + 1), ::testing::Range(1, kMaxLevels + 1)),
                         [](const ::testing::TestParamInfo<std::tuple<int, int>>& info) {
                           return "Hotel" + std::to_string(std::get<0>(info.param)) + "Level" +
                                  std::to_string(std::get<1>(info.param));
                         });

}  // namespace every_level_test
