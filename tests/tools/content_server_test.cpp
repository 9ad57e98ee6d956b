// The local content server serving the built content: hotels 2 and 3 are
// downloaded and installed from it as the hotel list does, by their rows of
// the built-in hotel table.

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "build/build_settings.h"
#include "foundation/crypto/encrypt_utils.h"
#include "foundation/tables/table_manager.h"
#include "platform/archives/asset_archive.h"
#include "platform/resources/paths.h"
#include "screens/downloads/bundle_game_play_manager.h"
#include "support/content_server_process.h"
#include "support/engine_fixture.h"
#include "support/files.h"
#include "support/loopback_server.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

// Points the persistent data path at a fresh temporary folder. This happens in the constructor,
// before SetUp and the test body, so the downloads of the test land there.
class ContentServerTest : public testing_support::EngineTest {
 protected:
  testing_support::TempDir data;
  ContentServerTest() { engine::Paths::SetPersistentDataPath(data.path()); }
};

TEST_F(ContentServerTest, HotelsTwoAndThreeInstallFromTheLocalContentServer) {
  testing_support::ContentServerProcess server(HOTEL_CONTENT_SERVER_TOOL);
  ASSERT_GT(server.port(), 0) << "the server did not start";
  std::shared_ptr<TableBundleGamePlay> table;
  ASSERT_NO_THROW(table = TableBundleGamePlay::LoadLocalConfig());
  // The rows are rewritten for the port this server got before the table is put in use; a row
  // without an address passes an empty string.
  for (ModelDownload& row : table->configs) row.path_download = server.OnPort(row.path_download.value_or(""));
  TableManager::Instance()->tableBundleGamePlay = table;

  for (int hotel : {2, 3}) {
    SCOPED_TRACE(hotel);
    // Checked before the download, so that IsDownloaded turning true afterwards is due to this
    // run.
    ASSERT_TRUE(BundleGamePlayManager::NeedDownload(hotel));
    ASSERT_FALSE(BundleGamePlayManager::IsDownloaded(hotel));
    // Counting both outcomes lets the wait end on an error too. The check for exactly one done
    // call then fails at once, and also catches a callback that was called twice.
    int done = 0, errors = 0;
    BundleGamePlayManager::Download(
        BundleGamePlayManager::GetModelDownload(hotel), nullptr, [&] { ++done; }, [&] { ++errors; });
    ASSERT_TRUE(testing_support::PumpUntil(driver(), [&] { return done + errors > 0; }));
    EXPECT_EQ(done, 1);
    EXPECT_TRUE(BundleGamePlayManager::IsDownloaded(hotel));
    const fs::path folder = BundleGamePlayManager::GetHotelPath(hotel);
    EXPECT_EQ(folder, data.path() / "GamePlayData/Hotel" / ("Hotel" + std::to_string(hotel)));
    const fs::path sources = fs::path(build_settings::kSourceDir) / "content/downloads/hotels" /
                             ("hotel" + std::to_string(hotel)) / ("Hotel" + std::to_string(hotel));
    // The installed files are enciphered: once deciphered they must equal the authored sources
    // byte for byte.
    for (const char* file : {"DataFile.json", "UpgradeConfig.json"})
      EXPECT_EQ(EncryptUtils::DecryptStringDefault(testing_support::ReadFile(folder / file)),
                testing_support::ReadFile(sources / file))
          << file;
    // The hotel's asset archives, where the gameplay resources read them.
    for (const std::string kind : {"atlas", "upgrade"}) {
      // For hotel 2 the names are atlas2 and upgrade2. The file and the sprite atlas inside it
      // share the name, without the ".bundle" ending that the map background has. One known sprite
      // is looked up in each: "reception" in the atlas, "room-1" in the upgrades.
      const std::string name = kind + std::to_string(hotel);
      auto archive = engine::AssetArchive::LoadFromFile((folder / name).string());
      ASSERT_NE(archive, nullptr) << name;
      auto atlas = archive->LoadSpriteAtlas(name);
      ASSERT_NE(atlas, nullptr) << name;
      EXPECT_NE(atlas->GetSprite(kind == "atlas" ? "reception" : "room-1"), nullptr) << name;
    }
    // ... and its map background, where the archive table names it.
    const std::string background = "map_bg_" + std::to_string(hotel);
    auto map = engine::AssetArchive::LoadFromFile((folder / (background + ".bundle")).string());
    ASSERT_NE(map, nullptr) << background;
    EXPECT_NE(map->LoadTemplate(background), nullptr) << background;
  }

  // Calls are counted apart from the sprite, so a callback that brings null ends the wait and
  // fails the last check instead of running into the time limit.
  int icons = 0;
  std::shared_ptr<engine::Sprite> sprite;
  BundleGamePlayManager::LoadHotelIcon("http://127.0.0.1:" + std::to_string(server.port()) + "/icons/hotel2.png",
                                       [&](std::shared_ptr<engine::Sprite> s) {
                                         ++icons;
                                         sprite = std::move(s);
                                       });
  ASSERT_TRUE(testing_support::PumpUntil(driver(), [&] { return icons > 0; }));
  EXPECT_NE(sprite, nullptr);
}

}  // namespace
