/*
 * Checks which of two sets of table files the table manager ends up holding, the built-in or the
 * downloaded one. DownloadedSet gives each of the 21 tables a recognizable value, so counting
 * matches tells whether a load took the downloaded set whole (21) or not at all (0). LoadConfig
 * reads the downloaded set and throws on a bad file, LoadLocalConfig reads the built-in set, and
 * Init picks one by the installed version and falls back to the built-in set on failure. Several
 * tests also compare the lists handed to the audio, hotel and achievement managers with those in
 * the tables.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "foundation/data/data_manager.h"
#include "foundation/hotels/hotel_data_manager.h"
#include "foundation/tables/current_table_global.h"
#include "foundation/tables/table_manager.h"
#include "foundation/tables/tables_fixture.h"
#include "map/achievements/achievement_manager.h"
#include "screens/audio/audio_manager.h"

namespace {

using testing_support::TablesTest;

// A downloaded copy of each table that differs from the built-in one, and
// the test that tells which of the two the manager holds.
struct DownloadedTable {
  // Also the name that a load error must start with when this file is bad.
  const char* fileName;
  // Plain JSON for WriteDownloaded, not for the raw writer, which the damage cases use to store
  // text that is not ciphered.
  const char* json;
  // Call it only after a load has succeeded: it follows the table pointers without a null test.
  std::function<bool(const TableManager&)> fromDownloaded;
};

// Builds the rows once, on first use, and shares them between the tests. The three starter packs
// are all recognized by countDown and told apart by 912, 913 and 914, so mixing up two of their
// files lowers the count. A new table needs a row here and a higher number wherever the tests
// expect 21.
const std::vector<DownloadedTable>& DownloadedSet() {
  static const std::vector<DownloadedTable> set = {
      {"table_bundle_ui.json", R"({"ui":[{"bundleName":"dl"}]})",
       [](const TableManager& m) {
         return m.tableBundleUi->ui.size() == 1 && m.tableBundleUi->ui[0].bundleName == "dl";
       }},
      {"table_bundle.json", R"([{"id":901}])",
       [](const TableManager& m) { return m.tableBundleItem->configs.at(0).id == 901; }},
      {"table_iap_item.json", R"([{"id":902}])",
       [](const TableManager& m) { return m.tableIAPItem->configs.at(0).id == 902; }},
      {"table_iap.json", R"([{"id":"dl","type":3}])",
       [](const TableManager& m) { return m.tableIAP->configs.at(0).id == "dl"; }},
      {"table_audio.json", R"({"audio_loop":["dl_loop"],"music":["dl_music"]})",
       [](const TableManager& m) { return *m.tableAudio->music == std::vector<std::string>{"dl_music"}; }},
      {"table_booster.json", R"([{"type":0,"cost":903}])",
       [](const TableManager& m) { return m.tableBooster->datas.at(0).cost == 903; }},
      {"table_global.json", R"({"heartMax":7})", [](const TableManager& m) { return m.tableGlobal->heartMax == 7; }},
      {"table_map.json", R"([{"hotel_id":1,"region_id":1,"total_level":904}])",
       [](const TableManager& m) { return m.tableMap->datas->at(0).total_level == 904; }},
      {"table_iap_small.json", R"([{"type":-1,"more_offer":905}])",
       [](const TableManager& m) { return m.tableIAPSmall->configs.at(0).more_offer == 905; }},
      {"table_second_chance.json", R"({"priceDefault":906})",
       [](const TableManager& m) { return m.tableSecondChance->datas->priceDefault == 906; }},
      {"table_replay.json", R"([{"startLevelData":907}])",
       [](const TableManager& m) { return m.tableReplay->datas.at(0).startLevelData == 907; }},
      {"table_bundle_gameplay.json", R"([{"file_key":"bundle_hot9","version":908,"hotel_id":9}])",
       [](const TableManager& m) { return m.tableBundleGamePlay->configs.at(0).version == 908; }},
      {"table_dailybonus.json", R"([{"id":909}])",
       [](const TableManager& m) { return m.tableDailyBonus->configs.at(0).id == 909; }},
      {"table_achievement.json", R"([{"id":910}])",
       [](const TableManager& m) { return m.tableAchievement->configs->at(0).id == 910; }},
      {"table_tutorial_map.json", R"([{"id":911}])",
       [](const TableManager& m) { return m.tableTutorialMap->configs.at(0).id == 911; }},
      {"table_starterpack_welcome.json", R"({"countDown":912})",
       [](const TableManager& m) { return m.tableStarterPack->countDown == 912; }},
      {"table_starterpack_super.json", R"({"countDown":913})",
       [](const TableManager& m) { return m.tableStarterPackSuper->countDown == 913; }},
      {"table_starterpack_mega.json", R"({"countDown":914})",
       [](const TableManager& m) { return m.tableStarterPackMega->countDown == 914; }},
      {"table_starterpack_config.json", R"({"exclude_hotel":[915]})",
       [](const TableManager& m) { return m.tableStarterPackConfig->exclude_hotel == std::vector<int>{915}; }},
      {"table_easter_day.json", R"({"sale":916})", [](const TableManager& m) { return m.tableEasterDay->sale == 916; }},
      {"table_event_tracking.json", R"([{"firebase_event":"dl","enable_track":917}])",
       [](const TableManager& m) { return m.tableEventTracking->configs.at(0).enable_track == 917; }},
  };
  return set;
}

class TableLoadingTest : public TablesTest {
 protected:
  // Writes all the files again, so it also repairs whatever an earlier case removed or damaged;
  // the loops over damage cases rely on this.
  void WriteDownloadedSet() {
    for (const auto& t : DownloadedSet()) WriteDownloaded(t.fileName, t.json);
  }
  // How many of the 21 tables come from the downloaded set.
  int CountFromDownloaded() {
    int n = 0;
    for (const auto& t : DownloadedSet()) {
      SCOPED_TRACE(t.fileName);
      // A result between 0 and 21 would mean that the two sets were mixed, which neither a
      // finished load nor a fallback may leave behind.
      if (t.fromDownloaded(*TableManager::Instance())) ++n;
    }
    return n;
  }
  // The hand-over lists are the manager's own tables' lists.
  void ExpectHandOverFromManager() {
    // Needs a finished load, because the table pointers are followed unchecked. Run after a change
    // of set, it catches a manager that still holds the list of the earlier one.
    TableManager* m = TableManager::Instance();
    EXPECT_EQ(AudioManager::Instance()->list_audio_loop, m->tableAudio->audio_loop);
    EXPECT_EQ(AudioManager::Instance()->list_music, m->tableAudio->music);
    EXPECT_EQ(HotelDataManager::GetListMapData(), m->tableMap->datas);
    EXPECT_EQ(AchievementManager::database(), m->tableAchievement->configs);
  }
};

TEST_F(TableLoadingTest, AtCreationOnlyTheAdAndTutorialTablesExist) {
  TableManager* m = TableManager::Instance();
  EXPECT_EQ(m->tableAds.adsConfig.mediation_type, 1);
  // The tutorial table is present but has no rows, while the three tables sampled below stay null
  // until a load fills them.
  ASSERT_NE(m->tableTutorialMap, nullptr);
  EXPECT_TRUE(m->tableTutorialMap->configs.empty());
  EXPECT_EQ(m->tableGlobal, nullptr);
  EXPECT_EQ(m->tableMap, nullptr);
  EXPECT_EQ(m->tableEventTracking, nullptr);
}

TEST_F(TableLoadingTest, EachSetLoadsWholeAndHandsItsListsOver) {
  WriteDownloadedSet();
  TableManager* m = TableManager::Instance();
  m->LoadConfig();
  EXPECT_EQ(CountFromDownloaded(), 21);
  ExpectHandOverFromManager();
  EXPECT_EQ(*AudioManager::Instance()->list_music, std::vector<std::string>{"dl_music"});

  // Loading over a filled manager has to replace each table. One that this load skipped would keep
  // its downloaded marker, and the count would not fall from 21 to 0.
  m->LoadLocalConfig();
  EXPECT_EQ(CountFromDownloaded(), 0);
  ExpectHandOverFromManager();
  EXPECT_TRUE(log().Errors().empty());
}

TEST_F(TableLoadingTest, SharedAchievementRowsFollowReordering) {
  TableManager* m = TableManager::Instance();
  m->LoadLocalConfig();
  auto& database = *AchievementManager::database();
  // With fewer than two rows, front and back would be the same element and the swap would show
  // nothing.
  ASSERT_GE(database.size(), 2u);
  // The swap goes through the achievement manager's list and is then looked for in the table, so
  // it shows up only if both refer to the same rows and not to copies.
  std::swap(database.front(), database.back());
  EXPECT_EQ(m->tableAchievement->configs->front().id, database.front().id);
}

// The installed version decides the set; 10004000 is the built-in one.
TEST_F(TableLoadingTest, InitTakesTheDownloadedSetOnlyAboveTheBuiltInVersion) {
  struct Case {
    std::optional<int> version;  // nothing: never installed
    int fromDownloaded;
  };
  // The edge is tested from both sides: 10003999 and 10004000 itself give the built-in set, and
  // 10004001 is the first to give the downloaded one. The absent case has to come first, because
  // the loop only overwrites a stored version and does not remove it.
  const Case cases[] = {{std::nullopt, 0}, {0, 0}, {10003999, 0}, {10004000, 0}, {10004001, 21}, {10009000, 21}};
  // The files are in place for all cases, so a count of 0 comes from the version and not from a
  // missing file.
  WriteDownloadedSet();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.version ? std::to_string(*c.version) : "absent");
    if (c.version) DataManager::Get()->download.SetInt("game_config", *c.version);
    log().Clear();
    TableManager::Instance()->Init();
    EXPECT_EQ(CountFromDownloaded(), c.fromDownloaded);
    ExpectHandOverFromManager();
    EXPECT_TRUE(log().Errors().empty());
    // The global accessor has to follow the table just loaded; in the last two cases both sides
    // must read the downloaded 7.
    EXPECT_EQ(CurrentTableGlobal().heartMax, TableManager::Instance()->tableGlobal->heartMax);
  }
}

// One bad downloaded file sends all 21 tables, and the hand-over lists, back
// to the built-in set, with one log line.
TEST_F(TableLoadingTest, InitFallsBackWholeToTheBuiltInSet) {
  struct Case {
    const char* name;
    const char* file;
    // Runs after the whole set has been written, so exactly one file is bad in each case.
    std::function<void(TableLoadingTest&)> damage;
    const char* cause;
  };
  // A failure on the last file is the hard case, since tables read before it must not stay beside
  // built-in ones. The other cases fail at different stages: no content, deciphering and parsing.
  const Case cases[] = {
      {"last file missing", "table_event_tracking.json",
       [](TableLoadingTest& t) { t.RemoveDownloaded("table_event_tracking.json"); },
       "file REMOTE config cannot be NULL"},
      {"first file deciphers to nothing", "table_bundle_ui.json",
       [](TableLoadingTest& t) { t.WriteDownloaded("table_bundle_ui.json", ""); }, "file REMOTE config cannot be NULL"},
      {"not cipher text", "table_map.json", [](TableLoadingTest& t) { t.WriteDownloadedRaw("table_map.json", "[]"); },
       "EncryptError"},
      {"not JSON", "table_achievement.json",
       [](TableLoadingTest& t) { t.WriteDownloaded("table_achievement.json", "[{"); }, "JsonError"},
  };
  // One above the built-in version, so Init tries the downloaded set first and the fallback is
  // really exercised.
  DataManager::Get()->download.SetInt("game_config", 10004001);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    WriteDownloadedSet();
    c.damage(*this);
    log().Clear();
    // The load error must not come out of Init; it ends as the single log line checked below.
    TableManager::Instance()->Init();
    EXPECT_EQ(CountFromDownloaded(), 0);
    ExpectHandOverFromManager();
    // The count looks only at the tables, so this checks separately that the audio manager did not
    // keep the downloaded music.
    EXPECT_NE(*AudioManager::Instance()->list_music, std::vector<std::string>{"dl_music"});
    const auto errors = log().Errors();
    ASSERT_EQ(errors.size(), 1u);
    // The position 0 ties the match to the start of the line, so the file name has to come right
    // after the error type; the cause may stand anywhere after it.
    EXPECT_EQ(errors[0].rfind("msg : TableLoadError: " + std::string(c.file) + ": ", 0), 0u) << errors[0];
    EXPECT_NE(errors[0].find(c.cause), std::string::npos) << errors[0];
    EXPECT_EQ(DataManager::Get()->download.GetInt("game_config"), 10004001) << "the next start tries again";
  }
}

// Damaged downloaded copies: the reader fails and its error names the file.
TEST_F(TableLoadingTest, ADamagedDownloadedCopyFailsTheDownloadedSet) {
  struct Case {
    const char* name;
    const char* file;
    std::function<void(TableLoadingTest&)> damage;
    const char* cause;
  };
  // A missing file, one with no content and the JSON text null all share one cause. Text that
  // cannot be deciphered gives EncryptError, while broken syntax, a wrong outer shape and a wrong
  // field kind all give JsonError.
  const Case cases[] = {
      {"missing", "table_event_tracking.json",
       [](TableLoadingTest& t) { t.RemoveDownloaded("table_event_tracking.json"); },
       "file REMOTE config cannot be NULL"},
      {"deciphers to nothing", "table_global.json",
       [](TableLoadingTest& t) { t.WriteDownloaded("table_global.json", ""); }, "file REMOTE config cannot be NULL"},
      {"the text null", "table_map.json", [](TableLoadingTest& t) { t.WriteDownloaded("table_map.json", "null"); },
       "file REMOTE config cannot be NULL"},
      {"not cipher text", "table_booster.json",
       [](TableLoadingTest& t) { t.WriteDownloadedRaw("table_booster.json", "[{\"type\":0}]"); }, "EncryptError"},
      {"not JSON", "table_audio.json",
       [](TableLoadingTest& t) { t.WriteDownloaded("table_audio.json", "{\"music\":["); }, "JsonError"},
      {"an object for an array table", "table_replay.json",
       [](TableLoadingTest& t) { t.WriteDownloaded("table_replay.json", "{}"); }, "JsonError"},
      {"a field of the wrong kind", "table_easter_day.json",
       [](TableLoadingTest& t) { t.WriteDownloaded("table_easter_day.json", R"({"sale":"many"})"); }, "JsonError"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    WriteDownloadedSet();
    c.damage(*this);
    try {
      // Called directly and not through Init, so the error reaches the test instead of being
      // turned into a log line and a fallback.
      TableManager::Instance()->LoadConfig();
      // Reached only when nothing was thrown; without it, a load that accepted the damaged file
      // would pass unnoticed.
      ADD_FAILURE() << "no error";
    } catch (const TableLoadError& e) {
      const std::string what = e.what();
      EXPECT_EQ(what.rfind(std::string(c.file) + ": ", 0), 0u) << what;
      EXPECT_NE(what.find(c.cause), std::string::npos) << what;
    }
  }
}

// Files in the downloaded folder that are not tables are ignored.
TEST_F(TableLoadingTest, OtherDownloadedFilesAreIgnored) {
  WriteDownloadedSet();
  // Raw text in a table's file fails the load with EncryptError, as the damage cases show, so a
  // loader that read every file in the folder would throw here.
  WriteDownloadedRaw("table_daily_gift.json", "not a table");
  WriteDownloadedRaw("notes.txt", "");
  TableManager::Instance()->LoadConfig();
  EXPECT_EQ(CountFromDownloaded(), 21);
}

// The built-in set is part of the program: a table that cannot be read
// stops the load with an error naming it, and what loaded before stays.
TEST_F(TableLoadingTest, ABrokenBuiltInTableStopsTheLoad) {
  testing_support::TempDir resources;
  // Works on a full copy, so that removing one table leaves the real resources untouched and the
  // others readable.
  std::filesystem::copy(engine::Paths::ResourcesPath(), resources.path(), std::filesystem::copy_options::recursive);
  std::filesystem::remove(resources.path() / "game_config" / "table_global.json");
  // The resources path is shared state, so it is remembered before being redirected.
  const std::filesystem::path saved = engine::Paths::ResourcesPath();
  engine::Paths::SetResourcesPath(resources.path());
  TableManager* m = TableManager::Instance();
  try {
    m->LoadLocalConfig();
    ADD_FAILURE() << "no error";
  } catch (const TableLoadError& e) {
    // The whole message is compared. LOCAL stands where the downloaded cases have REMOTE, which
    // tells the reader of the error which set is broken.
    EXPECT_EQ(std::string(e.what()), "table_global.json: TableConfigError: file LOCAL config cannot be NULL");
  }
  // Neither the noted failure nor the caught error leaves the test early, so the path is put back
  // in both cases before the remaining checks.
  engine::Paths::SetResourcesPath(saved);
  // These three show the order of loading: the booster table is read before the global one and
  // stays, while the map table comes after it and is still null, as at creation.
  EXPECT_NE(m->tableBooster, nullptr);
  EXPECT_EQ(m->tableGlobal, nullptr);
  EXPECT_EQ(m->tableMap, nullptr);
}

}  // namespace
