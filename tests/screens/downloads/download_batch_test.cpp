// The batch downloader: files one after another against a loopback server,
// each recorded only once it is complete (and, for an archive, unpacked).

#include <gtest/gtest.h>

#include <random>

#include "foundation/crypto/encrypt_utils.h"
#include "screens/downloads/download_data.h"
#include "screens/downloads/download_fixture.h"
#include "screens/downloads/download_manager.h"
#include "screens/downloads/download_trigger.h"
#include "screens/downloads/extract_file_utils.h"
#include "support/zip_builder.h"

namespace {

using download_test::DownloadTest;
namespace fs = std::filesystem;

// Runs batches through DownloadData and counts how they end. The two end callbacks have separate
// counters, so a test can show that one ran and the other did not, and progress keeps each
// reported fraction in order.
class DownloadBatchTest : public DownloadTest {
 protected:
  int finished = 0;
  int errors = 0;
  std::vector<float> progress;

  // The returned pointer and the batch share one queue, so a test can watch finished rows leave
  // it. A callback can already run inside this call, as with an empty queue, no internet or a
  // refused path, so counters must be zeroed before it, not after.
  DownloadQueue Start(std::vector<ModelDownload> rows) {
    auto queue = std::make_shared<std::vector<ModelDownload>>(std::move(rows));
    DownloadData::Instance()->DownloadFiles(
        queue, [this] { ++finished; }, [this](float p) { progress.push_back(p); }, [this] { ++errors; });
    return queue;
  }
  // The counters add up over a whole test. A loop that starts several batches has to zero them for
  // each case, or Pump would return at once on the previous case's result.
  bool Ended() { return finished + errors > 0; }
  // Finds the running batch by its component. The object outlives the end callback, so tests take
  // one more Step before they expect null here.
  static DownloadTrigger* Trigger() { return engine::FindObjectOfType<DownloadTrigger>(); }
};

TEST_F(DownloadBatchTest, FilesAreFetchedInOrderAndRecordedAsTheyComplete) {
  server.Set("/a.json", {.body = "{\"first\":1}"});
  server.Set("/b.zip", {.body = testing_support::ZipBytes({{"Hotel2/DataFile.json", "level data"}})});
  // The archive's entry names are relative to the row's save folder: Hotel2/DataFile.json under
  // GamePlayData/Hotel becomes GamePlayData/Hotel/Hotel2/DataFile.json. The two rows carry
  // different versions, 10004001 and 7, so a version recorded under the wrong key would show.
  auto queue = Start({Row("key_a", "a.json", 10004001), Row("key_b", "b.zip", 7, 1, "GamePlayData/Hotel")});
  ASSERT_TRUE(Pump([&] { return Ended(); }));
  EXPECT_EQ(finished, 1);
  EXPECT_EQ(errors, 0);
  EXPECT_EQ(Read("content/a.json"), "{\"first\":1}");
  EXPECT_EQ(Stored("key_a"), 10004001);
  EXPECT_EQ(Read("GamePlayData/Hotel/Hotel2/DataFile.json"), "level data");
  EXPECT_FALSE(Exists("GamePlayData/Hotel/b.zip")) << "the archive is deleted once unpacked";
  EXPECT_EQ(Stored("key_b"), 7);
  EXPECT_TRUE(queue->empty()) << "finished files leave the caller's queue";
  ASSERT_FALSE(progress.empty());
  EXPECT_FLOAT_EQ(progress.back(), 1.0f);
  for (float p : progress) EXPECT_LE(p, 1.0f);
  EXPECT_TRUE(log().Contains("set key key_a version 10004001"));
  Step();
  EXPECT_EQ(Trigger(), nullptr) << "the batch's object goes when it ends";
}

// The bad file sits between two good ones: the first must stay installed and recorded, the second
// must change nothing, and the third must never be requested.
TEST_F(DownloadBatchTest, AFailedSecondFileStopsTheBatchAndLeavesTheOldCopyAndNoVersion) {
  const std::string body = std::string(300000, 'z');
  struct Case {
    const char* name;
    testing_support::Route route;
    int isZip;
  };
  // The three cases fail at different points: by status, by a body that stops after 150000 of its
  // 300000 bytes, and while unpacking. The damaged archive begins with the zip signature, so
  // looking at the first four bytes alone would not reveal it.
  const Case cases[] = {
      {"error page", {.status = 404, .body = "<html>not found</html>"}, 0},
      {"cut half-way", {.body = body, .cutAt = body.size() / 2}, 0},
      {"damaged archive", {.body = "PK\x03\x04 not really a zip"}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    finished = errors = 0;
    Write("content/one.bin", "old one");
    Write("content/two.bin", "old two");
    Write("content/Hotel2/DataFile.json", "old level");
    server.Set("/one.bin", {.body = "new one"});
    server.Set("/two.bin", c.route);
    server.Set("/three.bin", {.body = "new three"});
    Start({Row("one", "one.bin", 10004001), Row("two", "two.bin", 10004001, c.isZip),
           Row("three", "three.bin", 10004001)});
    ASSERT_TRUE(Pump([&] { return Ended(); }));
    // The batch has already reported its error; the extra frames give a second callback or a
    // request for the third file time to show up.
    Settle();
    EXPECT_EQ(errors, 1);
    EXPECT_EQ(finished, 0);
    EXPECT_EQ(Stored("one"), 10004001);
    EXPECT_EQ(Read("content/one.bin"), "new one");
    EXPECT_EQ(Stored("two"), 0);
    EXPECT_EQ(Stored("three"), 0);
    // For the archive case two.bin is only the package, not installed content, so the old level
    // file checked below stands for the old copy instead.
    if (c.isZip == 0) {
      EXPECT_EQ(Read("content/two.bin"), "old two");
    }
    EXPECT_EQ(Read("content/Hotel2/DataFile.json"), "old level");
    EXPECT_FALSE(Exists("content/two.bin.download")) << "no temporary file is left";
    EXPECT_FALSE(Exists("content/three.bin"));
    EXPECT_EQ(server.hits("/three.bin"), 0);
    EXPECT_TRUE(log().Contains("Download failed : two"));
    // Clears what this case left behind, so the next one starts from just the files it writes
    // itself.
    fs::remove_all(dataDir() / "content");
  }
}

// A 200 reply is installed only when it is what its kind must be: an HTML
// page for anything but a page, a ".json" that is neither JSON nor
// enciphered JSON, an archive that does not open are refused, and the copy
// already there stays.
TEST_F(DownloadBatchTest, RepliesThatAreNotTheFileKeepTheOldCopyAndRecordNothing) {
  const std::string page = "<html><body>Service unavailable</body></html>";
  struct Case {
    const char* name;
    const char* file;
    testing_support::Route route;
    int isZip;
    // Decides all the expectations below: the finish count, the recorded version and whether the
    // old copy or the reply is on disk.
    bool installed;
  };
  // The wanted file's name decides what is acceptable: the same HTML page is refused for
  // table.json and icon.png but installed for help.html. The headers vary to show that a content
  // type is matched whatever its letter case or added charset, and that application/json does not
  // vouch for a body that is no JSON.
  const Case cases[] = {
      {"an HTML page for a table", "table.json", {.body = page, .contentType = "text/html"}, 0, false},
      {"an HTML page for a picture", "icon.png", {.body = page, .contentType = "Text/HTML; charset=UTF-8"}, 0, false},
      {"text that is no JSON", "table.json", {.body = "not json at all", .contentType = "application/json"}, 0, false},
      {"a cipher text that does not decipher", "table.json", {.body = "bm90IGEgY2lwaGVy"}, 0, false},
      {"an archive that is no archive", "hotel.zip", {.body = page, .contentType = "application/zip"}, 1, false},
      {"an enciphered table", "table.json", {.body = EncryptUtils::EncryptStringDefault("{\"heartMax\":6}")}, 0, true},
      {"a plain JSON file", "table.json", {.body = "{\"heartMax\":6}"}, 0, true},
      {"an HTML file asked for", "help.html", {.body = page, .contentType = "text/html"}, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    finished = errors = 0;
    Write(std::string("content/") + c.file, "old copy");
    server.Set(std::string("/") + c.file, c.route);
    Start({Row("key", c.file, 10004001, c.isZip)});
    ASSERT_TRUE(Pump([&] { return Ended(); }));
    Settle();
    EXPECT_EQ(finished, c.installed ? 1 : 0);
    EXPECT_EQ(Stored("key"), c.installed ? 10004001 : 0);
    if (!c.installed) {
      EXPECT_EQ(Read(std::string("content/") + c.file), "old copy");
    } else {
      // The file holds the reply's bytes as they were sent, so an enciphered table is still
      // enciphered on disk.
      EXPECT_EQ(Read(std::string("content/") + c.file), c.route.body);
    }
    EXPECT_FALSE(Exists(std::string("content/") + c.file + ".download"));
    // All cases use the same key, so a version left here would make a later refused reply look
    // recorded.
    Store("key", 0);
  }
}

TEST_F(DownloadBatchTest, ProgressCombinesFinishedFilesWithTheCurrentOneAndAnUnknownLengthCountsAsNotBegun) {
  server.Set("/1.bin", {.body = "one"});
  // The long delay holds the batch on its second file, so the only progress after the clear below
  // comes from the test's own OnProgress calls.
  server.Set("/2.bin", {.body = "two", .delaySeconds = 30});
  Start({Row("k1", "1.bin", 10004001), Row("k2", "2.bin", 10004001), Row("k3", "3.bin", 10004001),
         Row("k4", "4.bin", 10004001)});
  // Waits until the first file is counted; from then on one of four files is done and k2 is the
  // current one.
  ASSERT_TRUE(Pump([] { return Trigger() && Trigger()->numFileDownloaded == 1; }));
  DownloadTrigger* trigger = Trigger();
  EXPECT_EQ(trigger->totalFileDown, 4);
  EXPECT_EQ(trigger->currentFileDown->file_key, "k2");
  progress.clear();
  // Progress is (finished files + share of the current one) / all files. Here (1 + 512/1024) / 4 =
  // 0.375; a total of -1 or 0 gives a share of 0, so 1/4 = 0.25; 5000 of 1024 is held at 1, so 2/4
  // = 0.5. These fractions are exact in binary, which is why plain equality works.
  trigger->OnProgress(512, 1024);
  trigger->OnProgress(100, -1);
  trigger->OnProgress(100, 0);
  trigger->OnProgress(5000, 1024);  // more than announced
  EXPECT_EQ(progress, (std::vector<float>{0.375f, 0.25f, 0.25f, 0.5f}));
}

TEST_F(DownloadBatchTest, AnEmptyQueueFinishesAtOnce) {
  Start({});
  // Checked before any frame has run: the finish callback comes from within Start.
  EXPECT_EQ(finished, 1);
  Step();
  EXPECT_EQ(Trigger(), nullptr);
}

TEST_F(DownloadBatchTest, WithoutInternetTheBatchFailsAtOnce) {
  // The batch asks for reachability before it sends anything, so the error is there when Start
  // returns and the server sees no request.
  fakes().reachability->reachability = services::NetworkReachability::NotReachable;
  Start({Row("k1", "1.bin", 10004001)});
  EXPECT_EQ(errors, 1);
  EXPECT_EQ(server.hits("/1.bin"), 0);
}

TEST_F(DownloadBatchTest, ARowWhosePathLeavesTheDataFolderIsRefused) {
  // One path climbs out directly, one is absolute, and one enters a folder first: a/../../outside
  // resolves to ../outside, so a check of the leading characters alone would miss it.
  for (const char* pathSave : {"../outside", "/etc", "a/../../outside"}) {
    SCOPED_TRACE(pathSave);
    errors = 0;
    server.Set("/evil.bin", {.body = "evil"});
    Start({Row("evil", "evil.bin", 10004001, 0, pathSave)});
    EXPECT_EQ(errors, 1);
    EXPECT_EQ(Stored("evil"), 0);
    EXPECT_EQ(server.hits("/evil.bin"), 0);
    EXPECT_TRUE(log().Contains(std::string("Download path refused : ") + pathSave));
  }
  // A file name may not climb either, even when the result stays in the data folder:
  // content/../evil.bin would be evil.bin directly inside it, and the row still fails.
  ModelDownload badName = Row("evil", "../evil.bin", 10004001);
  errors = 0;
  Start({badName});
  EXPECT_EQ(errors, 1);
  EXPECT_FALSE(fs::exists(dataDir().parent_path() / "evil.bin"));
}

// The player's saved progress lives in the data folder too: no list row,
// single download or archive entry may reach the store, its journal files,
// its lock or a copy of it set aside.
TEST_F(DownloadBatchTest, NothingDownloadedReachesTheGamesOwnFiles) {
  const std::string own[] = {"preferences.db", "preferences.db-wal", "preferences.db-shm", "preferences.lock",
                             "preferences.db.damaged-20240307-180509"};
  // Gives each file known content, so the comparison at the end shows whether a download, an
  // archive entry or a refused row touched it.
  for (const std::string& name : own) Write(name, "progress");
  server.Set("/evil.bin", {.body = "evil"});
  struct Case {
    const char* name;
    std::string pathSave, fileName;
  };
  // The rows reach the files by name, by using such a name as a folder, and by an absolute path
  // that points back into the data folder, so the target has to be judged after it is resolved.
  const Case cases[] = {
      {"the store", "", "preferences.db"},
      {"its log", "", "preferences.db-wal"},
      {"its lock", "", "preferences.lock"},
      {"a copy set aside", "", "preferences.db.damaged-20240307-180509"},
      {"a folder in a journal's place", "preferences.db-journal", "x"},
      {"the store by its absolute path", dataDir().string(), "preferences.db"},
      {"through an absolute folder", (dataDir() / "preferences.db-shm").string(), "x"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    errors = finished = 0;
    ModelDownload row = Row("evil", "evil.bin", 10004001, 0, c.pathSave);
    // Only the target name is changed; the address still points at evil.bin, which the server
    // would deliver. The hit count of 0 below therefore shows that the refusal comes before the
    // request.
    row.file_name = c.fileName;
    Start({row});
    EXPECT_EQ(errors, 1);
    EXPECT_TRUE(log().Contains("Download path refused : "));
    int singleErrors = 0;
    // The same target through the single download. Its error arrives in a later frame, unlike the
    // batch's, so it has to be pumped for before singleErrors goes out of scope.
    DownloadManager::Instance()->Download(server.Url("/evil.bin"), c.pathSave, c.fileName, nullptr, nullptr,
                                          [&] { ++singleErrors; });
    ASSERT_TRUE(Pump([&] { return singleErrors > 0; }));
  }
  EXPECT_EQ(server.hits("/evil.bin"), 0);
  // A refused save folder must not be created on the way to the refusal.
  EXPECT_FALSE(Exists("preferences.db-journal"));

  // An archive unpacked into the data folder itself may not hold them either.
  errors = finished = 0;
  // The harmless entry comes first on purpose: one forbidden name refuses the whole archive, so
  // ok.json must not be left behind either.
  server.Set("/evil.zip", {.body = testing_support::ZipBytes({{"ok.json", "{}"}, {"preferences.db", "evil"}})});
  Start({Row("evil_zip", "evil.zip", 10004001, 1, "")});
  ASSERT_TRUE(Pump([&] { return Ended(); }));
  EXPECT_EQ(errors, 1);
  EXPECT_EQ(Stored("evil_zip"), 0);
  EXPECT_FALSE(Exists("ok.json"));
  for (const std::string& name : own) EXPECT_EQ(Read(name), "progress") << name;
  EXPECT_EQ(Stored("evil"), 0);
}

// The archive is unpacked off the main thread: the frame that starts the
// extraction ends without it, and the outcome arrives in a later frame.
TEST_F(DownloadBatchTest, AnArchiveUnpacksWhileTheFramesGoOn) {
  // The fixed seed gives the same bytes on each run. Random bytes hardly compress, so the archive
  // stays near 4 MB and gives the worker real work.
  std::mt19937 random(7);
  std::string noise(4000000, '\0');
  for (char& c : noise) c = static_cast<char>(random());
  Write("content/big.zip", testing_support::ZipBytes({{"Hotel2/DataFile.json", noise}}));
  ModelDownload row = Row("big", "big.zip", 10004001, 1);
  bool complete = false, failed = false;
  // No transfer is involved: the archive already lies where the row's save folder and file name
  // put it, and the extractor is called directly.
  ExtractFileUtils::Instance()->ExtractFile(
      row, [&] { complete = true; }, [&] { failed = true; });
  Step();  // the end of this frame hands the archive to the worker
  EXPECT_FALSE(complete) << "the frame did not wait for the extraction";
  ASSERT_TRUE(Pump([&] { return complete || failed; }));
  EXPECT_TRUE(complete);
  EXPECT_EQ(Read("content/Hotel2/DataFile.json").size(), 4000000u);
  // With no batch or download in play, this shows that the extractor itself deletes the archive.
  EXPECT_FALSE(Exists("content/big.zip"));
}

}  // namespace
