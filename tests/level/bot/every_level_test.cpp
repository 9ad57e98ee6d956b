// Every authored level is played twice on the virtual clock: by the
// scripted player, who must win it, and by an idle player (nothing tapped),
// who must lose it. One test case per hotel and level, so the suite runs
// them in parallel and a failure names the level.
//
// Hotels 2 and 3 come as downloads: each case installs the hotel's built
// archive first, as a finished download leaves it.

#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "foundation/data/data_manager.h"
#include "level/data/game_previous_state.h"
#include "level/game_play_data_manager.h"
#include "level/game_play_manager.h"
#include "platform/resources/paths.h"
#include "support/engine_fixture.h"
#include "support/hotel_download.h"
#include "support/level_bot.h"
#include "support/level_driver.h"
#include "support/temp_dir.h"

namespace every_level_test {

using GamePlay::GamePlayManager;
using GamePlay::GamePreviousState;
using testing_support::LevelBot;
using testing_support::LevelDriver;

// Levels the scripted player does not win yet: hotel 1 from level 6 on (it
// falls short of the goal by a few coins or keys with the floor's starting
// upgrades). They are still played; one that is won fails here so that it
// leaves this list.
// Hotels 2 and 3 from level 6 on, but 7, fall short the same way (smiles,
// likes, keys or a goal without expiry, with the floor's starting upgrades).
bool NotWonYet(int hotel, int level) { return level >= 6 && (hotel == 1 || level != 7); }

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
    // A player reaches level N with the levels before it won, and every
    // hotel before this one complete (likes and smiles unlock in hotel 1).
    for (int before = 1; before < hotel(); ++before) {
      DataManager::Get()->GetDataHotel(before)->SetUnLock(1);
      DataManager::Get()->GetDataHotel(before)->SetLevel(kMaxLevels);
    }
    auto progress = DataManager::Get()->GetDataHotel(hotel());
    progress->SetUnLock(1);
    progress->SetLevel(number() - 1);
    if (!play.Prepare(number()) || !play.floor()) {
      *skip = Name() + ": the hotel's floor is not installed";
      return false;
    }
    return true;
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
  LevelBot bot(play);
  ASSERT_TRUE(bot.PlayUntilResult(Limit())) << Name() << ": no result for the scripted player";
  const GamePlay::LevelData& c = play.Counters();
  if (NotWonYet(hotel(), number())) {
    ASSERT_NE(play.Result(), GamePreviousState::Win) << Name() << ": now won, take it off the not-won-yet list";
    GTEST_SKIP() << Name() << ": not won yet by the scripted player (gold " << c.gold << ", keys " << c.keys
                 << ", likes " << c.likes << ", smiles " << c.smiles << ", match keys " << c.match_keys << ")";
  }
  EXPECT_EQ(play.Result(), GamePreviousState::Win)
      << Name() << ": the scripted player did not win (" << bot.taps() << " taps, gold " << play.Counters().gold
      << ", keys " << play.Counters().keys << ", likes " << play.Counters().likes << ", smiles "
      << play.Counters().smiles << ", match keys " << play.Counters().match_keys << ")";
}

TEST_P(EveryLevelTest, AnIdlePlayerLoses) {
  LevelDriver play(driver(), hotel());
  std::string skip;
  if (!Enter(play, &skip)) GTEST_SKIP() << skip;
  ASSERT_TRUE(play.Begin()) << Name() << ": the level did not start";
  // Lost: the result, or the paid second chance the level offers instead.
  ASSERT_TRUE(play.AdvanceUntil([&] { return play.HasResult() || GamePlayManager::showSecondChance.get(); }, Limit()))
      << Name() << ": no result for an idle player";
  if (play.HasResult()) EXPECT_NE(play.Result(), GamePreviousState::Win) << Name() << ": an idle player won";
}

INSTANTIATE_TEST_SUITE_P(Hotels, EveryLevelTest,
                         ::testing::Combine(::testing::Range(1, kHotels + 1), ::testing::Range(1, kMaxLevels + 1)),
                         [](const ::testing::TestParamInfo<std::tuple<int, int>>& info) {
                           return "Hotel" + std::to_string(std::get<0>(info.param)) + "Level" +
                                  std::to_string(std::get<1>(info.param));
                         });

}  // namespace every_level_test
