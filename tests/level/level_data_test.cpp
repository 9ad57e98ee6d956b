// The level file of a hotel, its bounds, and the replay levels past the last
// authored one.

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "foundation/crypto/encrypt_utils.h"
#include "foundation/data/data_manager.h"
#include "level/data/level_data_check.h"
#include "level/data/level_replay.h"
#include "level_fixture.h"
#include "platform/resources/paths.h"
#include "support/temp_dir.h"

namespace {

using GamePlay::GamePlayDataManager;
using GamePlay::LevelData;

// The base fixture has parsed hotel 1 before this constructor runs, still under the former data
// path. A test that writes a download therefore has to call ParseLevelData again to have it read.
class LevelDataTest : public level_test::LevelTest {
 protected:
  // The former path is saved in the initializer list, before the body replaces it with the
  // temporary folder.
  LevelDataTest() : previous_(engine::Paths::PersistentDataPath()) {
    engine::Paths::SetPersistentDataPath(data_.path());
  }
  // Runs before the members are destroyed, so the engine's path no longer points into the
  // temporary folder when that goes away.
  ~LevelDataTest() override { engine::Paths::SetPersistentDataPath(previous_); }

  GamePlayDataManager* manager() { return GamePlayDataManager::Instance(); }
  // Records a bundle version for the hotel in the download data. It writes no file, so a hotel can
  // count as installed while its level file is missing.
  void Install(int hotel, int version) {
    DataManager::Get()->download.SetInt("bundle_hot" + std::to_string(hotel), version);
  }
  // Writes the text as it stands. The caller decides whether it is enciphered, which lets a test
  // store plain JSON as a bad file.
  void WriteDownloaded(int hotel, const std::string& text) {
    const std::string h = std::to_string(hotel);
    data_.Write("GamePlayData/Hotel/Hotel" + h + "/DataFile.json", text);
  }
  static std::string Enciphered(const std::string& json) { return EncryptUtils::EncryptStringDefault(json); }

  testing_support::TempDir data_;

 private:
  std::filesystem::path previous_;
};

// Uses the levels that the base fixture parsed. GetLevelData also sets the shared timeConfig, so
// the timing check has to follow that call.
TEST_F(LevelDataTest, TheBuiltInFileOfHotelOneHoldsEveryLevelOfTheMapTable) {
  EXPECT_EQ(manager()->allLevelData.size(), 30u);
  std::optional<LevelData> first = manager()->GetLevelData(1);
  ASSERT_TRUE(first);
  EXPECT_EQ(first->num_cus, static_cast<int>(first->orders.size()));
  EXPECT_EQ(GamePlayDataManager::timeConfig->timeInitCusMin, 6) << "level 1 plays the \"easy\" timing";
  first->orders.clear();
  EXPECT_FALSE(manager()->allLevelData.at(1).orders.empty()) << "a copy never changes the cache";
}

TEST_F(LevelDataTest, ADownloadedFileThatCannotBeUsedIsLoggedOnceAndTheBuiltInFileIsRead) {
  // Holds a single level where the built-in file holds 30, so the size of allLevelData tells which
  // of the two was read. The "not enciphered" row uses this same text, so only the missing cipher
  // can be the cause of its refusal.
  const std::string good = R"({"1": {"num_cus": 1, "time_limit": 30, "keys": 1, "orders": [[[1]]]}})";
  struct Case {
    const char* name;
    std::optional<std::string> file;  // nothing: missing
  };
  const Case cases[] = {
      {"missing", std::nullopt},
      {"not enciphered", good},
      {"not JSON", Enciphered("{\"1\": ")},
      {"wrong shape", Enciphered(R"({"1": {"orders": "many"}})")},
      {"not a level number", Enciphered(R"({"first": {"num_cus": 1}})")},
      {"too many guests", Enciphered(R"({"1": {"num_cus": 5000, "time_limit": 30, "orders": [[[1]]]}})")},
      {"no time", Enciphered(R"({"1": {"num_cus": 1, "time_limit": 0, "orders": [[[1]]]}})")},
      {"a count past the bound", Enciphered(R"({"1": {"num_cus": 1, "time_limit": 30, "orders": [[[99999]]]}})")},
      {"a negative count", Enciphered(R"({"1": {"num_cus": 1, "time_limit": 30, "orders": [[[1, -1]]]}})")},
      {"a flag of 2", Enciphered(R"({"1": {"num_cus": 1, "time_limit": 30, "no_trash": 2, "orders": [[[1]]]}})")},
      {"keys below -1", Enciphered(R"({"1": {"num_cus": 1, "time_limit": 30, "keys": -5, "orders": [[[1]]]}})")},
      {"unknown timing",
       Enciphered(R"({"1": {"num_cus": 1, "time_limit": 30, "time_config": "x", "orders": [[[1]]]}})")},
      {"level 0", Enciphered(R"({"0": {"num_cus": 1, "time_limit": 30, "orders": [[[1]]]}})")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Clears what the row before wrote, so that each row sees only its own file or none.
    std::filesystem::remove_all(data_.path() / "GamePlayData");
    if (c.file) WriteDownloaded(1, *c.file);
    Install(1, 10004000);
    // Drops the messages of earlier parses, since the checks below count exactly one error for
    // this one.
    log().Clear();
    EXPECT_TRUE(manager()->ParseLevelData());
    EXPECT_EQ(manager()->allLevelData.size(), 30u) << "the built-in levels";
    // Fatal on purpose: the next check reads the first error and needs it to exist.
    ASSERT_EQ(log().Errors().size(), 1u);
    EXPECT_NE(log().Errors()[0].find("DataFile of hotel 1: the downloaded copy"), std::string::npos)
        << log().Errors()[0];
  }
  // The version recorded in the loop still stands, so only the content of the file changes here.
  WriteDownloaded(1, Enciphered(good));
  log().Clear();
  EXPECT_TRUE(manager()->ParseLevelData());
  EXPECT_EQ(manager()->allLevelData.size(), 1u) << "a usable download is read";
  EXPECT_TRUE(log().Errors().empty());
}

TEST_F(LevelDataTest, AHotelWithoutAnyUsableFileHasNoLevelsAndSaysSo) {
  // The levels of hotel 1 are loaded at this point, so the empty map below shows that a failed
  // parse also drops the levels of the hotel before. The fixture's constructor sets the hotel back
  // to 1 for the next test.
  GamePlay::GamePlayManager::currentHotel = 2;  // not installed, not built in
  EXPECT_FALSE(manager()->ParseLevelData());
  EXPECT_TRUE(manager()->allLevelData.empty());
  ASSERT_EQ(log().Errors().size(), 1u);
  EXPECT_NE(log().Errors()[0].find("hotel 2 has no levels"), std::string::npos) << log().Errors()[0];
  EXPECT_FALSE(manager()->GetLevelData(3));
  EXPECT_FALSE(level->SetUpLevel()) << "nothing to prepare";
  EXPECT_FALSE(level->IsInGame());
}

// The rows fit start + (level - total - 1) % (total - start + 1). Level 50 of 30 from 11 gives 11
// + 19 % 20 = 30, and level 51 gives 11 + 20 % 20 = 11 again. An authored level, such as 30 of 30,
// has no source, nor has a start level of 0 or one past the last.
TEST_F(LevelDataTest, ReplayLevelsCycleFromTheStartLevelThroughTheLast) {
  struct Case {
    int level, total, start;
    std::optional<int> source;
  };
  const Case cases[] = {
      {31, 30, 11, 11}, {32, 30, 11, 12}, {50, 30, 11, 30}, {51, 30, 11, 11},          {30, 30, 11, std::nullopt},
      {21, 20, 20, 20}, {22, 20, 20, 20}, {25, 20, 1, 5},   {31, 30, 0, std::nullopt}, {31, 30, 31, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.level) + " of " + std::to_string(c.total) + " from " + std::to_string(c.start));
    EXPECT_EQ(GamePlay::ReplaySourceLevel(c.level, c.total, c.start), c.source);
  }
}

// Stage 1 forbids one more miss, and which one depends on what is forbidden already: trash when
// nothing or banished is, banished when expired is, expired when trash is. With two forbidden it
// shortens the guest interval instead, and with all three it changes nothing. Stage 2 forbids all
// three, and stage 3 also shortens both the interval and the happy time.
TEST_F(LevelDataTest, AReplayStageAddsForbiddenMissesAndShortensTheTiming) {
  struct Flags {
    int trash, banished, expire;
    bool operator==(const Flags&) const = default;
  };
  struct Case {
    const char* name;
    int stage;
    Flags before, after;
    int minBefore, maxBefore, minAfter, maxAfter;
    float happyAfter;
  };
  // In the row with the one-second bound, 1 to 2 s less 1 s would be 0 to 1 s, and the minimum is
  // held at 1.
  const Case cases[] = {
      {"1, none forbidden", 1, {0, 0, 0}, {1, 0, 0}, 4, 7, 4, 7, 10},
      {"1, banished", 1, {0, 1, 0}, {1, 1, 0}, 4, 7, 4, 7, 10},
      {"1, expired", 1, {0, 0, 1}, {0, 1, 1}, 4, 7, 4, 7, 10},
      {"1, trash", 1, {1, 0, 0}, {1, 0, 1}, 4, 7, 4, 7, 10},
      {"1, two forbidden", 1, {1, 1, 0}, {1, 1, 0}, 4, 7, 3, 6, 10},
      {"1, all forbidden", 1, {1, 1, 1}, {1, 1, 1}, 4, 7, 4, 7, 10},
      {"2", 2, {0, 0, 0}, {1, 1, 1}, 4, 7, 4, 7, 10},
      {"3", 3, {0, 0, 0}, {1, 1, 1}, 4, 7, 3, 6, 8},
      {"3, never below one second", 3, {0, 0, 0}, {1, 1, 1}, 1, 2, 1, 1, 8},
      {"unknown stage", 4, {0, 1, 0}, {0, 1, 0}, 4, 7, 4, 7, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StageReplayData stage;
    stage.stage = c.stage;
    // Both reductions are set for every row, so the rows with unchanged times show that the stage
    // itself decides whether they apply.
    stage.minusTimeInitCus = 1;
    stage.minusTimeHappy = 2;
    LevelData level;
    level.no_trash = c.before.trash;
    level.no_banished = c.before.banished;
    level.no_expire = c.before.expire;
    TimeConfig timing;
    timing.timeInitCusMin = c.minBefore;
    timing.timeInitCusMax = c.maxBefore;
    // Food and room start with the same 10 s of happy time, so one expected value serves both
    // checks.
    timing.timeOrderFood = TimeOrder{10, 5, 3, 2};
    timing.timeOrderRoom = TimeOrder{10, 5, 3, 2};
    GamePlay::ApplyReplayStage(stage, level, timing);
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    EXPECT_EQ((Flags{level.no_trash, level.no_banished, level.no_expire}), c.after);
    EXPECT_EQ(timing.timeInitCusMin, c.minAfter);
    EXPECT_EQ(timing.timeInitCusMax, c.maxAfter);
    EXPECT_EQ(timing.timeOrderFood->timeHappy, c.happyAfter);
    EXPECT_EQ(timing.timeOrderRoom->timeHappy, c.happyAfter);
  }
}

// Level 91 follows 30 authored levels, and 60 % 20 = 0 leads back to the start level, 11. The
// stage must change only the replay's own flags and timing, because the cached level and the
// timing set stay in use for other levels.
TEST_F(LevelDataTest, AReplayLevelIsACopyOfItsSourceThatLeavesTheSharedTimingAlone) {
  const LevelData source = manager()->allLevelData.at(11);
  // Copied by value before the replay is prepared. A reference would follow any change to the
  // shared set and make the comparisons below pass regardless.
  const TimeConfig shared = *GamePlayDataManager::generalData->configType.get(source.time_config);
  // Level 91 is at stage 3 (every miss forbidden, 1 s less between guests, 2 s less happy) and replays level 11.
  std::optional<LevelData> replay = manager()->GetLevelData(91);
  ASSERT_TRUE(replay);
  EXPECT_EQ(replay->num_cus, source.num_cus);
  // A sum of 3 stands for all three flags being set, as each is 0 or 1.
  EXPECT_EQ(replay->no_trash + replay->no_banished + replay->no_expire, 3);
  const TimeConfig& timing = *GamePlayDataManager::timeConfig;
  EXPECT_EQ(timing.timeInitCusMax, shared.timeInitCusMax - 1);
  EXPECT_EQ(timing.timeOrderFood->timeHappy, shared.timeOrderFood->timeHappy - 2);
  const TimeConfig& after = *GamePlayDataManager::generalData->configType.get(source.time_config);
  EXPECT_EQ(after.timeInitCusMax, shared.timeInitCusMax);
  EXPECT_EQ(after.timeOrderFood->timeHappy, shared.timeOrderFood->timeHappy);
  EXPECT_EQ(manager()->allLevelData.at(11).no_trash, source.no_trash);
  // The next level to prepare takes its own timing again.
  manager()->GetLevelData(11);
  EXPECT_EQ(GamePlayDataManager::timeConfig->timeInitCusMax, shared.timeInitCusMax);
}

// An empty result from the check means the templates fit. In these rows a step may be empty, hold
// one count, or hold one count per position, as {0, 1, 1} does for the three service positions.
TEST(LevelCheckTest, TemplatesMustFitTheFloorsStepPositions) {
  const std::vector<GamePlay::StepDefine> steps = {{"checkin", {"checkin", "checkin_room_1"}, false},
                                                   {"service", {"coffee", "tea", "cake"}, true}};
  struct Case {
    GamePlay::OrderTemplate order;
    bool fits;
  };
  // {1, 1} fails because two counts face three positions, and the last row fails because it has
  // three steps where the floor has two. Fewer steps than the floor has are accepted.
  const Case cases[] = {
      {{{1}, {0, 1, 1}}, true}, {{{0, 1}, {}}, true}, {{{1}}, true}, {{{1}, {1, 1}}, false}, {{{1}, {1}, {1}}, false},
  };
  for (const Case& c : cases) {
    LevelData level;
    level.orders = {c.order};
    EXPECT_EQ(GamePlay::CheckOrderTemplates(level, steps).empty(), c.fits) << ::testing::PrintToString(c.order);
  }
}

}  // namespace
