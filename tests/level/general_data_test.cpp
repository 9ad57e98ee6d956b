// The general gameplay data: the downloaded copy when one is installed, the
// built-in copy otherwise and whenever the downloaded one cannot be used.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "foundation/crypto/encrypt_utils.h"
#include "foundation/data/data_manager.h"
#include "level/game_play_data_manager.h"
#include "platform/preferences/memory_preference_store.h"
#include "platform/preferences/preferences.h"
#include "platform/resources/paths.h"
#include "support/engine_fixture.h"
#include "support/temp_dir.h"

namespace {

using GamePlay::GamePlayDataManager;

// The tests load the general gameplay data and check which copy ends up in the static record, the
// downloaded or the built-in one. The constructor points the persistent data path at a temporary
// folder, where WriteDownloaded puts the downloaded file. Install separately records the version
// that is said to be installed. GetGeneralData then fills generalData, which the tests read along
// with the log. Tests with several cases call NewRun before each, so that they start on a fresh
// preference store.
class GeneralDataTest : public testing_support::EngineTest {
 protected:
  GeneralDataTest() { engine::Paths::SetPersistentDataPath(data_.path()); }

  // A new run on a fresh store in memory.
  void NewRun() {
    Restart();
    engine::Preferences::Use(std::make_unique<engine::MemoryPreferenceStore>());
  }

  static constexpr const char* kFile = "GamePlayData/General/GeneralData.json";
  // This records the version without touching the file, so a test can have a version with no file
  // or a file with no version.
  static void Install(int version) { DataManager::Get()->download.SetInt("general", version); }
  void WriteDownloaded(const std::string& text) const { data_.Write(kFile, text); }
  static std::string Enciphered(const std::string& json) { return EncryptUtils::EncryptStringDefault(json); }
  // Two marks are checked together: a downloaded {"coinLike": 99} has neither the "normal" timing
  // nor a coinLike of 2.
  static bool IsBuiltIn(const GeneralData& d) { return d.configType.count("normal") && d.coinLike == 2; }

  testing_support::TempDir data_;

 private:
};

// The same good file is present in all four cases, so the version alone decides: 10003999 still
// gives the built-in copy and 10004000 gives the downloaded one.
TEST_F(GeneralDataTest, TheDownloadedCopyIsReadOnlyWhenItsInstalledVersionIsAboveTheBuiltInOne) {
  struct Case {
    int version;  // -1: never installed
    bool downloaded;
  };
  for (const Case c : {Case{-1, false}, Case{0, false}, Case{10003999, false}, Case{10004000, true}}) {
    SCOPED_TRACE(c.version);
    NewRun();
    WriteDownloaded(Enciphered(R"({"coinLike": 99})"));
    if (c.version >= 0) Install(c.version);
    GamePlayDataManager::GetGeneralData();
    const GeneralData& read = *GamePlayDataManager::generalData;
    if (c.downloaded) {
      // The downloaded file holds just this one key, and the empty configType next to it shows
      // that the built-in copy is not merged in.
      EXPECT_EQ(read.coinLike, 99);
      EXPECT_TRUE(read.configType.empty()) << "absent keys keep the record's defaults";
    } else {
      EXPECT_TRUE(IsBuiltIn(read));
    }
    EXPECT_TRUE(log().Errors().empty());
  }
}

TEST_F(GeneralDataTest, ADownloadedCopyThatCannotBeUsedIsLoggedOnceAndTheBuiltInCopyTakesItsPlace) {
  struct Case {
    const char* name;
    std::optional<std::string> file;  // nothing: the file is missing
  };
  // The cases fail one stage after another: finding the file, deciphering, parsing, and then the
  // content. The missing file has to stay first, because the temporary folder lasts for the whole
  // test and the later cases leave their file in it.
  const Case cases[] = {
      {"missing", std::nullopt},
      {"not enciphered", std::string(R"({"coinLike": 99})")},
      {"enciphered, not JSON", Enciphered("{\"coinLike\": ")},
      {"enciphered null", Enciphered("null")},
      {"a value of the wrong kind", Enciphered(R"({"coinLike": "many"})")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NewRun();
    // This version is above 10004000, so the downloaded copy is the one tried first.
    Install(10004005);
    if (c.file) WriteDownloaded(*c.file);
    GamePlayDataManager::GetGeneralData();
    EXPECT_TRUE(IsBuiltIn(*GamePlayDataManager::generalData));
    // The size is asserted, not just expected, because the next lines index the first error.
    ASSERT_EQ(log().Errors().size(), 1u);
    EXPECT_NE(log().Errors()[0].find("GeneralData: the downloaded copy"), std::string::npos) << log().Errors()[0];
    EXPECT_NE(log().Errors()[0].find("the built-in copy is used"), std::string::npos);
    // Errors left here would be added to the next case's count of one.
    log().Clear();
  }
}

TEST_F(GeneralDataTest, WithoutAUsableBuiltInCopyTheReadRaisesAndTheRecordStays) {
  testing_support::TempDir resources;
  engine::Paths::SetResourcesPath(resources.path());
  // The value 7 is a marker: it must survive both failed reads, first with an empty resources
  // folder and then with a file that is not enciphered.
  GamePlayDataManager::generalData->coinLike = 7;
  EXPECT_THROW(GamePlayDataManager::GetGeneralData(), std::runtime_error);
  resources.Write("GamePlayData/General/GeneralData.json", "plain text");
  EXPECT_THROW(GamePlayDataManager::GetGeneralData(), std::runtime_error);
  EXPECT_EQ(GamePlayDataManager::generalData->coinLike, 7);
}

}  // namespace
