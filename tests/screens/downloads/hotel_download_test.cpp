// Single downloads, per-hotel content and hotel icons against a loopback
// server.

#include <gtest/gtest.h>

#include "foundation/crypto/md5_utils.h"
#include "foundation/tables/table_manager.h"
#include "screens/downloads/bundle_game_play_manager.h"
#include "screens/downloads/download_define.h"
#include "screens/downloads/download_fixture.h"
#include "screens/downloads/download_manager.h"
#include "screens/downloads/download_trigger.h"
#include "support/image_bytes.h"
#include "support/zip_builder.h"

namespace {

using download_test::DownloadTest;
namespace fs = std::filesystem;

// Encodes a 4 by 4 picture, four bytes per pixel, 64 bytes in all. It must be a real PNG, since
// the icon tests expect it to load and to be 4 wide.
std::string Png() {
  std::vector<uint8_t> rgba(4 * 4 * 4, 200);
  auto bytes = testing_support::EncodePng(4, 4, rgba);
  return std::string(bytes.begin(), bytes.end());
}

// Covers single downloads, hotel archives and icons with one pair of end counters. Percentages are
// kept in the order they arrive.
class HotelDownloadTest : public DownloadTest {
 protected:
  int done = 0;
  int errors = 0;
  std::vector<float> percents;

  // For hotel 2 this gives the key bundle_hot2 and the file hotel2.zip, saved in
  // GamePlayData/Hotel. Row does not fill in hotel_id, by which the manager looks a hotel up, so
  // it is set here.
  ModelDownload HotelRow(int hotel, int version) {
    const std::string name = "hotel" + std::to_string(hotel) + ".zip";
    ModelDownload row = Row("bundle_hot" + std::to_string(hotel), name, version, 1, "GamePlayData/Hotel");
    row.hotel_id = hotel;
    return row;
  }
  // Replaces the whole table in the shared TableManager. The lookups by hotel number read it, so
  // it must be set before them.
  void UseRows(std::vector<ModelDownload> rows) {
    auto table = std::make_shared<TableBundleGamePlay>();
    table->configs = std::move(rows);
    TableManager::Instance()->tableBundleGamePlay = table;
  }
  // The entries carry the HotelN folder themselves, so unpacking into the row's save folder puts
  // them where GetHotelPath looks.
  void ServeHotel(int hotel, const std::string& level) {
    const std::string id = std::to_string(hotel);
    server.Set("/hotel" + id + ".zip",
               {.body = testing_support::ZipBytes(
                    {{"Hotel" + id + "/DataFile.json", level}, {"Hotel" + id + "/UpgradeConfig.json", "up"}})});
  }
  void Download(const std::optional<ModelDownload>& row) {
    BundleGamePlayManager::Download(
        row, [this](float p) { percents.push_back(p); }, [this] { ++done; }, [this] { ++errors; });
  }
  bool Ended() { return done + errors > 0; }
};

TEST_F(HotelDownloadTest, ASingleDownloadReportsPercentagesAndEndsOnce) {
  // The odd 7 bytes keep the size, 3145735, from being a whole number of blocks, so the end of the
  // transfer has to be handled for a short last piece too.
  server.Set("/icon.bin", {.body = std::string(3 * 1024 * 1024 + 7, 'i')});
  DownloadManager::Instance()->Download(
      server.Url("/icon.bin"), "files", "icon.bin", [this](float p) { percents.push_back(p); }, [this] { ++done; },
      [this] { ++errors; });
  // Callers can rely on having returned from Download before a callback runs.
  EXPECT_EQ(done + errors, 0) << "nothing is reported within the call";
  ASSERT_TRUE(Pump([&] { return Ended(); }));
  Settle();
  EXPECT_EQ(done, 1);
  EXPECT_EQ(errors, 0);
  EXPECT_EQ(Read("files/icon.bin").size(), 3u * 1024 * 1024 + 7);
  ASSERT_FALSE(percents.empty());
  // A single download reports 0 to 100, whereas a batch reports fractions up to 1.
  EXPECT_FLOAT_EQ(percents.back(), 100.0f);
  EXPECT_EQ(DownloadManager::Instance()->runningTasks(), 0u);
}

TEST_F(HotelDownloadTest, AFailedSingleDownloadRunsItsErrorOnceAndKeepsTheOldFile) {
  // The old file must survive because a reply replaces it only after it has succeeded; the
  // temporary name checked below must be gone as well.
  Write("files/icon.bin", "old");
  DownloadManager::Instance()->Download(
      server.Url("/missing.bin"), "files", "icon.bin", nullptr, [this] { ++done; }, [this] { ++errors; });
  ASSERT_TRUE(Pump([&] { return Ended(); }));
  Settle();
  EXPECT_EQ(errors, 1);
  EXPECT_EQ(done, 0);
  EXPECT_EQ(Read("files/icon.bin"), "old");
  EXPECT_FALSE(Exists("files/icon.bin.download"));
}

TEST_F(HotelDownloadTest, HotelPathsComeFromTheRowAndStayInsideTheDataFolder) {
  ModelDownload evil = HotelRow(3, 1);
  evil.path_save = "../../elsewhere";
  UseRows({HotelRow(2, 1), evil});
  EXPECT_EQ(BundleGamePlayManager::GetHotelPath(2), (dataDir() / "GamePlayData/Hotel/Hotel2").string());
  // An empty string means that there is no usable path: hotel 3 has a row whose folder is refused,
  // hotel 9 has no row at all.
  EXPECT_EQ(BundleGamePlayManager::GetHotelPath(3), "");
  EXPECT_TRUE(log().Contains("Download path refused : ../../elsewhere"));
  EXPECT_EQ(BundleGamePlayManager::GetHotelPath(9), "");
}

TEST_F(HotelDownloadTest, StartUpUpdatesQueueHotelOneAboveTheBuiltInVersionAndInstalledHotelsBehindTheirRow) {
  struct Case {
    const char* name;
    ModelDownload row;
    // Kept apart from 0 so that a case can leave the key unset altogether.
    int stored;  // -1: nothing stored
    bool queued;
  };
  // Hotel 1 is compared with the built-in version 10004000 alone: a row at 10004001 is queued even
  // when that version is already stored. Another hotel is queued only when an older version is
  // stored: for row 5, a stored 4 queues it, while 5, 6 or nothing does not.
  const Case cases[] = {
      {"hotel 1 above built in", HotelRow(1, 10004001), -1, true},
      {"hotel 1 above built in, stored", HotelRow(1, 10004001), 10004001, true},
      {"hotel 1 at built in", HotelRow(1, 10004000), -1, false},
      {"never downloaded", HotelRow(2, 5), -1, false},
      {"installed older", HotelRow(2, 5), 4, true},
      {"installed current", HotelRow(2, 5), 5, false},
      {"installed newer", HotelRow(2, 5), 6, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets a restarted engine and an empty preference store, so neither a batch nor a
    // version from the previous case can decide this one. The table is set after the restart.
    Restart();
    services::InstallFakeServices();
    engine::Preferences::Use(std::make_unique<engine::MemoryPreferenceStore>());
    UseRows({c.row});
    if (c.stored >= 0) Store(*c.row.file_key, c.stored);
    BundleGamePlayManager::CheckHasBundleAutoUpdate();
    // The batch object exists as soon as the check returns, so no frame is needed to tell whether
    // the row was queued.
    DownloadTrigger* batch = engine::FindObjectOfType<DownloadTrigger>();
    EXPECT_EQ(batch != nullptr, c.queued);
    if (batch) {
      EXPECT_EQ(batch->currentFileDown->file_key, c.row.file_key);
    }
  }
  Restart();
  engine::Preferences::Use(std::make_unique<engine::MemoryPreferenceStore>());
  BundleGamePlayManager::CheckHasBundleAutoUpdate();  // no table: nothing
  EXPECT_EQ(engine::FindObjectOfType<DownloadTrigger>(), nullptr);
}

TEST_F(HotelDownloadTest, StartUpUpdateInstallsInTheBackground) {
  UseRows({HotelRow(2, 6)});
  // An older stored version is what makes hotel 2 count as installed and due for an update.
  Store("bundle_hot2", 5);
  Write("GamePlayData/Hotel/Hotel2/DataFile.json", "level v5");
  ServeHotel(2, "level v6");
  BundleGamePlayManager::CheckHasBundleAutoUpdate();
  // The start-up check takes no callbacks, so the recorded version is the signal to wait for. It
  // is written only after unpacking, which is why the level can be read straight away.
  ASSERT_TRUE(Pump([] { return Stored("bundle_hot2") == 6; }));
  EXPECT_EQ(Read("GamePlayData/Hotel/Hotel2/DataFile.json"), "level v6");
}

TEST_F(HotelDownloadTest, AHotelIsInstalledOnlyOnceItsArchiveIsUnpacked) {
  UseRows({HotelRow(2, 1)});
  ServeHotel(2, "level");
  // Before the download the two questions must give opposite answers.
  EXPECT_TRUE(BundleGamePlayManager::NeedDownload(2));
  EXPECT_FALSE(BundleGamePlayManager::IsDownloaded(2));
  Download(BundleGamePlayManager::GetModelDownload(2));
  ASSERT_TRUE(Pump([&] { return Ended(); }));
  Settle();
  EXPECT_EQ(done, 1);
  EXPECT_EQ(errors, 0);
  EXPECT_TRUE(BundleGamePlayManager::IsDownloaded(2));
  EXPECT_EQ(Stored("bundle_hot2"), 1);
  const std::string hotelPath = BundleGamePlayManager::GetHotelPath(2);
  EXPECT_TRUE(fs::exists(fs::path(hotelPath) / "DataFile.json"));
  EXPECT_TRUE(fs::exists(fs::path(hotelPath) / "UpgradeConfig.json"));
  EXPECT_FALSE(Exists("GamePlayData/Hotel/hotel2.zip"));
  ASSERT_FALSE(percents.empty());
  EXPECT_FLOAT_EQ(percents.back(), 100.0f);
}

TEST_F(HotelDownloadTest, AFailedHotelDownloadEndsInItsErrorActionAndInstallsNothing) {
  struct Case {
    const char* name;
    testing_support::Route route;
    int isZip;
  };
  // The traversal entry climbs two levels from GamePlayData/Hotel, which would put escaped.json in
  // the data folder; the checks below look there and one level higher. In the last case the
  // archive is good, but the row does not call it one, so it is not unpacked and the hotel counts
  // as failed.
  const Case cases[] = {
      {"missing archive", {.status = 404, .body = "not found"}, 1},
      {"cut half-way", {.body = std::string(200000, 'c'), .cutAt = 100000}, 1},
      {"damaged archive", {.body = "this is no zip"}, 1},
      {"traversal", {.body = testing_support::ZipBytes({{"../../escaped.json", "x"}})}, 1},
      {"row is no archive", {.body = testing_support::ZipBytes({{"Hotel2/DataFile.json", "new"}})}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    done = errors = 0;
    // The cases share one key and one folder, so both are put back to a known state first.
    Store("bundle_hot2", 0);
    Write("GamePlayData/Hotel/Hotel2/DataFile.json", "old level");
    ModelDownload row = HotelRow(2, 1);
    row.is_zip = c.isZip;
    UseRows({row});
    server.Set("/hotel2.zip", c.route);
    Download(row);
    ASSERT_TRUE(Pump([&] { return Ended(); }));
    Settle();
    EXPECT_EQ(errors, 1);
    EXPECT_EQ(done, 0);
    EXPECT_EQ(Stored("bundle_hot2"), 0);
    EXPECT_FALSE(BundleGamePlayManager::IsDownloaded(2));
    EXPECT_EQ(Read("GamePlayData/Hotel/Hotel2/DataFile.json"), "old level");
    EXPECT_FALSE(fs::exists(dataDir() / "escaped.json"));
    EXPECT_FALSE(fs::exists(dataDir().parent_path() / "escaped.json"));
  }
}

TEST_F(HotelDownloadTest, AMissingRowRunsNothing) {
  // Neither callback runs for a missing row, so a caller cannot wait for an end here; the log line
  // is the only sign.
  Download(std::nullopt);
  Settle();
  EXPECT_EQ(done + errors, 0);
  EXPECT_TRUE(log().Contains("Download config is NULL"));
}

TEST_F(HotelDownloadTest, TwoDownloadsOfOneHotelNeverWriteItsArchiveAtOnce) {
  UseRows({HotelRow(2, 1)});
  ServeHotel(2, "level");
  Download(HotelRow(2, 1));
  Download(HotelRow(2, 1));
  // Ended would already be true after the first callback; both calls must have answered before the
  // counts are compared.
  ASSERT_TRUE(Pump([&] { return done + errors == 2; }));
  Settle();
  EXPECT_EQ(done, 1);
  // The second call is turned away while the first is running. It is neither queued nor joined to
  // it, as the single request shows.
  EXPECT_EQ(errors, 1);
  EXPECT_EQ(server.hits("/hotel2.zip"), 1);
  EXPECT_EQ(Read("GamePlayData/Hotel/Hotel2/DataFile.json"), "level");
  EXPECT_EQ(Stored("bundle_hot2"), 1);
}

TEST_F(HotelDownloadTest, IconsAreCachedUnderTheMd5OfTheirAddressAndNeverFetchedTwice) {
  server.Set("/icons/hotel2.png", {.body = Png(), .contentType = "image/png"});
  const std::string url = server.Url("/icons/hotel2.png");
  // The cached name is the hash of the full address, without an extension, so the test can work
  // out where the file must be.
  const std::string cached = std::string(BundleGamePlayManager::HOTEL_ICON_FOLDER) + "/" + Md5Utils::CreateMD5Hash(url);
  int calls = 0;
  std::shared_ptr<engine::Sprite> sprite;
  auto callBack = [&](std::shared_ptr<engine::Sprite> s) {
    ++calls;
    sprite = std::move(s);
  };
  BundleGamePlayManager::LoadHotelIcon(url, callBack);
  EXPECT_EQ(calls, 0);
  ASSERT_TRUE(Pump([&] { return calls > 0; }));
  ASSERT_NE(sprite, nullptr);
  EXPECT_EQ(sprite->rect.width, 4);
  EXPECT_TRUE(Exists(cached));

  // Drops the first sprite, so the check below can only pass with one handed over by the second
  // call.
  sprite.reset();
  BundleGamePlayManager::LoadHotelIcon(url, callBack);
  EXPECT_EQ(calls, 2) << "a cached icon answers within the call";
  EXPECT_NE(sprite, nullptr);
  EXPECT_EQ(server.hits("/icons/hotel2.png"), 1);
}

// Requests for an address already downloading wait for that transfer and
// get its answer, once each; one transfer serves them all.
TEST_F(HotelDownloadTest, RequestsForAnIconAlreadyDownloadingShareItsAnswer) {
  struct Case {
    const char* path;
    testing_support::Route route;
    bool picture;
  };
  // The 0.2 s delay keeps the first transfer open while the other requests are made. The second
  // route answers with a page, so that all waiting callers are shown to get null rather than no
  // answer.
  const Case cases[] = {
      {"/icons/slow.png", {.body = Png(), .contentType = "image/png", .delaySeconds = 0.2}, true},
      {"/icons/slow-page.png", {.body = "<html>portal</html>", .delaySeconds = 0.2}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    server.Set(c.path, c.route);
    const std::string url = server.Url(c.path);
    std::vector<std::shared_ptr<engine::Sprite>> answers;
    int calls = 0;
    for (int i = 0; i < 3; ++i)
      BundleGamePlayManager::LoadHotelIcon(url, [&](std::shared_ptr<engine::Sprite> s) {
        ++calls;
        answers.push_back(std::move(s));
      });
    ASSERT_TRUE(Pump([&] { return calls >= 3; }));
    // Pump stops at the third call; the extra frames would reveal a fourth. They also run while
    // calls and answers, which the callbacks hold by reference, still exist.
    Settle();
    EXPECT_EQ(calls, 3);
    for (const auto& sprite : answers) EXPECT_EQ(sprite != nullptr, c.picture);
    EXPECT_EQ(server.hits(c.path), 1);
  }
}

TEST_F(HotelDownloadTest, AnIconThatFailsOrIsNoPictureIsNeverCached) {
  struct Case {
    const char* path;
    testing_support::Route route;
    int calls;  // a failed download calls nothing back; a reply that is no picture calls back with nothing
  };
  const std::string png = Png();
  const Case cases[] = {
      {"/icons/missing.png", {.status = 404, .body = "<html>no</html>"}, 0},
      {"/icons/cut.png", {.body = png + std::string(5000, 'p'), .cutAt = png.size()}, 0},
      {"/icons/page.png", {.body = "<html>a captive portal</html>"}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    server.Set(c.path, c.route);
    const std::string url = server.Url(c.path);
    int calls = 0;
    std::shared_ptr<engine::Sprite> sprite;
    BundleGamePlayManager::LoadHotelIcon(url, [&](std::shared_ptr<engine::Sprite> s) {
      ++calls;
      sprite = std::move(s);
    });
    // A failed icon download calls nothing back, so the test waits for the manager to have no
    // running task instead.
    ASSERT_TRUE(Pump([&] { return DownloadManager::Instance()->runningTasks() == 0; }));
    Settle();
    EXPECT_EQ(calls, c.calls);
    EXPECT_EQ(sprite, nullptr);
    // A file kept here would answer the next request for this address in place of a new transfer.
    EXPECT_FALSE(Exists(std::string(BundleGamePlayManager::HOTEL_ICON_FOLDER) + "/" + Md5Utils::CreateMD5Hash(url)));
  }
}

}  // namespace
