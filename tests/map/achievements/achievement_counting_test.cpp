/*
 * Drives the achievement counters through wins, losses, food served and claims, and checks the
 * scores that result. A test first chooses the table rows, then raises events on
 * AchievementManager's static methods and reads the scores back, once straight from the stored
 * JSON. The rows, the food cache and the current hotel and level are shared static state, so they
 * must be set before the win that uses them. The win streak, id 6, grows with each win, is cut
 * back by a loss and is used up by claims.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "achievement_test_support.h"
#include "level/game_play_manager.h"
#include "platform/json/json.h"
#include "platform/preferences/memory_preference_store.h"
#include "platform/preferences/preferences.h"
#include "support/engine_fixture.h"

namespace {

using namespace achievement_test;

class AchievementCountingTest : public testing_support::EngineTest {
 protected:
  AchievementCountingTest() {
    DataManager::Get();
    Step();
  }
  // With the default zeros a win adds no coins or smiles, but it still counts for the streak and
  // for the hotel's rows.
  static void Win(int coins = 0, int smiles = 0) { AchievementManager::GameWinEvent(coins, smiles); }
};

TEST_F(AchievementCountingTest, EachCounterAddsToItsFixedIdEvenWithoutATableRow) {
  struct Case {
    const char* name;
    std::function<void()> count;
    // Vectors compare in order, so the ids of a win are listed as they are stored: coins under 2,
    // smiles under 1, the streak under 6. Two wins of 120 coins and 7 smiles give 240, 14 and 2.
    std::vector<std::pair<int, int>> scores;  // id, score after two calls
  } cases[] = {
      {"boosters used", [] { AchievementManager::CountUsingBoost(3); }, {{3, 6}}},
      {"videos watched", [] { AchievementManager::CountWatchAds(); }, {{4, 2}}},
      {"coins spent on upgrades", [] { AchievementManager::AddSpendCoinUpgrade(250); }, {{5, 500}}},
      {"packs bought", [] { AchievementManager::CountPurchase(); }, {{7, 2}}},
      {"rooms cleaned", [] { AchievementManager::CountCleanRoom(); }, {{8, 2}}},
      {"a won level", [] { Win(120, 7); }, {{2, 240}, {1, 14}, {6, 2}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    // A new empty store for each case keeps the scores of earlier cases out of the comparison.
    engine::Preferences::Use(std::make_unique<engine::MemoryPreferenceStore>());
    UseRows({});
    c.count();
    c.count();
    std::vector<std::pair<int, int>> written;
    // The whole stored object is read instead of single scores, so an id written by mistake would
    // show up too. Its keys are the ids as text.
    const json::Value stored = json::Parse(Store().AchievementDataToJson());
    for (const auto& entry : stored.items())
      written.emplace_back(std::stoi(entry.key()), entry.value()["score"].get<int>());
    EXPECT_EQ(written, c.scores) << "only these ids, stored";
  }
}

TEST_F(AchievementCountingTest, AWinSetsTheHotelsLevelAndAddsTheFirstServedFoodThatCounts) {
  UseRows({Row(101, AchievementType::CountFood, 1, {30}), Row(103, AchievementType::CountWinLevel, 1, {10}),
           Row(201, AchievementType::CountFood, 2, {30})});
  (*AchievementManager::database())[0].triggerFood = {"coffee", "sandwich"};
  (*AchievementManager::database())[2].triggerFood = {"tea"};
  GamePlay::GamePlayManager::currentHotel = 1;
  GamePlay::GamePlayManager::currentLevel = 5;
  for (const char* food : {"tea", "sandwich", "coffee", "sandwich", "coffee", "coffee"})
    AchievementManager::AddFoodServe(food);
  // Sandwich was served twice and coffee three times. Only the first listed food to be served
  // counts, so 2 is added, not 3 or 5. The win level is set to 5, not added up.
  Win();
  EXPECT_EQ(Score(101), 2) << "sandwich came before coffee; tea does not count here";
  EXPECT_EQ(Score(103), 5);
  EXPECT_EQ(Score(201), 0) << "another hotel's row";

  // Without this reset the two sandwiches of the last level would be counted again by the next
  // win.
  AchievementManager::ResetCache();
  EXPECT_TRUE(AchievementManager::dicFoodServe().empty());
  GamePlay::GamePlayManager::currentLevel = 3;
  AchievementManager::AddFoodServe("juice");
  Win();
  EXPECT_EQ(Score(101), 2) << "no food of the list in this level";
  EXPECT_EQ(Score(103), 3) << "a lower level won again sets the lower level";

  GamePlay::GamePlayManager::currentHotel = 3;  // no rows of its own
  // The snapshot shows that the win is still stored although hotel 3 has no rows: the streak
  // reaches 3, one for each win in this test.
  const std::string before = Store().AchievementDataToJson();
  AchievementManager::AddFoodServe("coffee");
  Win();
  EXPECT_EQ(Score(101), 2);
  EXPECT_EQ(Score(103), 3);
  EXPECT_EQ(Score(6), 3) << "the fixed counters go on";
  EXPECT_NE(Store().AchievementDataToJson(), before);
}

// Goals of the win streak are the wins each step needs; a loss keeps only the
// wins that complete unclaimed steps.
TEST_F(AchievementCountingTest, ALossKeepsTheWinsOfCompleteStepsAndAClaimUsesThem) {
  // Steps follow one another, so goals 3 and 5 are complete at 3 and 8 wins. A loss at 4 keeps 3,
  // and at 11 keeps 8. With step 1 claimed, counting begins at step 2: 4 wins fall to 0, and 6 to
  // 5.
  struct Case {
    const char* name;
    std::vector<int> goals;
    int claimed;
    int wins;
    int afterLoss;
  } cases[] = {
      {"short of the first step", {3, 5}, 0, 2, 0},
      {"one surplus win dropped", {3, 5}, 0, 4, 3},
      {"both steps complete", {3, 5}, 0, 8, 8},
      {"past the last step", {3, 5}, 0, 11, 8},
      {"step 1 claimed, short of step 2", {3, 5}, 1, 4, 0},
      {"step 1 claimed, step 2 complete", {3, 5}, 1, 6, 5},
      {"all claimed", {3, 5}, 2, 3, 0},
      {"a save claiming more steps than the table has", {3}, 4, 2, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    UseRows({Fixed(6, c.goals)});
    // The arguments are the id, the score and the number of steps claimed. Each case starts from a
    // score of 0.
    SetProgress(6, 0, c.claimed);
    for (int i = 0; i < c.wins; ++i) Win();
    EXPECT_EQ(Score(6), c.wins);
    AchievementManager::GameLoseEvent();
    EXPECT_EQ(Score(6), c.afterLoss);
  }

  UseRows({Fixed(6, {3, 5})});
  SetProgress(6, 0, 0);
  // The loss cuts 4 wins to 3 and the claim uses those, leaving 0. Seven more wins then cover the
  // second step's 5, and 2 remain.
  for (int i = 0; i < 4; ++i) Win();
  AchievementManager::GameLoseEvent();
  ASSERT_TRUE(AchievementManager::ClaimStep((*AchievementManager::database())[0], 0, false));
  EXPECT_EQ(Score(6), 0) << "the claimed step used its 3 wins";
  for (int i = 0; i < 7; ++i) Win();
  ASSERT_TRUE(AchievementManager::ClaimStep((*AchievementManager::database())[0], 1, false));
  EXPECT_EQ(Score(6), 2) << "wins beyond the claimed step stay";

  // Without the row there are no goals to measure complete steps by, so the 4 wins stay.
  UseRows({});
  SetProgress(6, 4, 0);
  AchievementManager::GameLoseEvent();
  EXPECT_EQ(Score(6), 4) << "without its row the streak rule does nothing";
}

}  // namespace
