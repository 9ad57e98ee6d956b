// The content check of the start-up: the remote descriptor against the
// stored list version, the list, and the queue of newer files.

#include <gtest/gtest.h>

#include "foundation/crypto/encrypt_utils.h"
#include "foundation/json/json_utils.h"
#include "platform/engine/object.h"
#include "platform/resources/text_asset.h"
#include "screens/downloads/download_data_scene.h"
#include "screens/downloads/download_define.h"
#include "screens/downloads/download_fixture.h"

namespace {

using download_test::DownloadTest;
namespace fs = std::filesystem;

// Each test sets up stored versions, a remote descriptor and the files on a test server, runs the
// check, and compares what was fetched, stored and listed. The completion is counted, so a second
// call would be noticed.
class ContentCheckTest : public DownloadTest {
 protected:
  int finished = 0;

  // The descriptor has the same shape as a list row. Its folder means that the fetched list lands
  // at remote_config/<name>, and its version is compared with the one stored under RemoteKey.
  ModelDownload Descriptor(int version, const std::string& name = "remote_list.json") {
    return Row(DownloadDefine::RemoteKey, name, version, 0, "remote_config");
  }
  void Announce(const ModelDownload& descriptor) {
    fakes().analytics->SetActiveValue(DownloadDefine::RemoteValueName, JsonUtils::SerializeObject(descriptor));
  }
  void Check() {
    DownloadDefine::GetRemoteData([this] { ++finished; });
  }
  static std::vector<std::string> Keys(const std::vector<ModelDownload>& rows) {
    std::vector<std::string> keys;
    // A row without a key becomes an empty string, so the result keeps the length and order of the
    // rows.
    for (const auto& r : rows) keys.push_back(r.file_key.value_or(""));
    return keys;
  }
  static std::vector<std::string> BuiltInKeys() {
    // Reads the expected keys from the packaged list itself, so these tests need no change when
    // its rows do.
    auto asset = engine::TextAsset::Load(DownloadDefine::LocalListResource);
    return Keys(*JsonUtils::DeserializeObject<std::vector<ModelDownload>>(asset->text));
  }
};

TEST_F(ContentCheckTest, RowsAreQueuedWhenNewerThanInstalledAndThanTheBuiltInContent) {
  struct Case {
    int version;
    int stored;  // -1: nothing stored
    bool queued;
  };
  // A row has to beat two numbers, 10004000 and its own stored version. 10004000 over a stored
  // 10003000 is newer than installed but not than the built-in content, so it is skipped. 10004005
  // is queued over 10004004 but not over 10004005.
  const Case cases[] = {
      {10004000, -1, false}, {10004000, 10003000, false}, {10003999, -1, false},       {10004001, -1, true},
      {10004001, 0, true},   {10004005, 10004004, true},  {10004005, 10004005, false}, {10004005, 10004009, false},
  };
  std::vector<ModelDownload> list;
  for (size_t i = 0; i < std::size(cases); ++i) {
    ModelDownload row = Row("row" + std::to_string(i), "f.bin", cases[i].version);
    // Nothing is stored for -1, which is a different state from a stored 0. Version 10004001 is
    // queued in both.
    if (cases[i].stored >= 0) Store(*row.file_key, cases[i].stored);
    list.push_back(row);
  }
  const std::vector<std::string> queued = Keys(DownloadDefine::RowsToDownload(list));
  for (size_t i = 0; i < std::size(cases); ++i) {
    const bool inQueue = std::find(queued.begin(), queued.end(), "row" + std::to_string(i)) != queued.end();
    EXPECT_EQ(inQueue, cases[i].queued) << "version " << cases[i].version << " stored " << cases[i].stored;
  }
}

TEST_F(ContentCheckTest, AnUnchangedDescriptorFinishesAtOnceWithoutReadingAnyList) {
  Store(DownloadDefine::RemoteKey, 5);
  Announce(Descriptor(5));
  Check();
  // No pumping came before this line, so the completion ran inside Check.
  EXPECT_EQ(finished, 1);
  EXPECT_TRUE(DownloadDefine::listFileRemote->empty());
  // Gives a late request or a second completion time to appear before the counts are checked.
  Settle();
  EXPECT_EQ(server.hits("/remote_list.json"), 0);
  EXPECT_EQ(finished, 1);
}

TEST_F(ContentCheckTest, WithoutAUsableDescriptorTheBuiltInListIsUsed) {
  Store(DownloadDefine::RemoteKey, 5);
  for (const char* value : {"", "not json", "[1, 2]", "null", "{\"version\": \"five\"}"}) {
    SCOPED_TRACE(value);
    finished = 0;
    *DownloadDefine::listFileRemote = {};
    fakes().analytics->SetActiveValue(DownloadDefine::RemoteValueName, value);
    Check();
    EXPECT_EQ(finished, 1);  // the built-in list holds nothing newer than built in
    EXPECT_EQ(Keys(*DownloadDefine::listFileRemote), BuiltInKeys());
  }
  finished = 0;
  // Here the lookup of the value fails, as opposed to delivering a value that is unusable.
  fakes().analytics->FailValue(DownloadDefine::RemoteValueName);
  Check();
  EXPECT_EQ(finished, 1);
  EXPECT_EQ(Keys(*DownloadDefine::listFileRemote), BuiltInKeys());
}

TEST_F(ContentCheckTest, AChangedDescriptorFetchesTheListThenTheNewerFilesWithProgressOnTheStartScreen) {
  // Builds just the parts of the start screen that show progress. The group starts hidden and the
  // bar at 0, so their final state shows that the download moved them.
  engine::Object* screen = engine::NewObject("StartScreen");
  auto* scene = screen->AddComponent<DownloadDataScene>();
  engine::Object* group = engine::NewObject("Group");
  group->SetParent(screen);
  group->SetActive(false);
  scene->groupProcess = group;
  scene->txtPercent = engine::NewObject("Percent")->AddComponent<engine::Text>();
  scene->imgProcess = engine::NewObject("Bar")->AddComponent<engine::Image>();
  scene->imgProcess->set_fillAmount(0);

  for (int descriptorVersion : {4, 2}) {  // any difference counts, a lower version too
    SCOPED_TRACE(descriptorVersion);
    finished = 0;
    // Sets the stored versions back on each pass. The first pass raises "general" to 10004005, and
    // without the reset the second would find nothing to download.
    Store(DownloadDefine::RemoteKey, 3);
    Store("general", 0);
    Store("already", 10004002);
    // Only "general" qualifies. "game_config" equals the built-in 10004000, and "already" equals
    // its stored version, so neither file may be requested.
    std::vector<ModelDownload> list = {Row("game_config", "game_config.zip", 10004000, 1, "game_config"),
                                       Row("general", "GeneralData.json", 10004005, 0, "GamePlayData/General"),
                                       Row("already", "already.json", 10004002)};
    server.Set("/remote_list.json", {.body = JsonUtils::SerializeObject(list)});
    const std::string general = EncryptUtils::EncryptStringDefault(R"({"pad":")" + std::string(70000, 'g') + "\"}");
    server.Set("/GeneralData.json", {.body = general});
    Announce(Descriptor(descriptorVersion));
    Check();
    ASSERT_TRUE(Pump([&] { return finished > 0; }));
    Settle();
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(Stored(DownloadDefine::RemoteKey), descriptorVersion);
    EXPECT_EQ(Stored("general"), 10004005);
    // The file is kept exactly as received, still encrypted.
    EXPECT_TRUE(Read("GamePlayData/General/GeneralData.json") == general);
    EXPECT_EQ(Stored("game_config"), 0);
    EXPECT_EQ(server.hits("/game_config.zip"), 0);
    EXPECT_EQ(server.hits("/already.json"), 0);
    EXPECT_EQ(Keys(*DownloadDefine::listFileRemote), Keys(list));
    EXPECT_TRUE(group->activeSelf());
    EXPECT_EQ(scene->txtPercent->text, "Downloading 100%");
    EXPECT_FLOAT_EQ(scene->imgProcess->fillAmount, 1.0f);
  }
  // One fetch for each of the two descriptor versions.
  EXPECT_EQ(server.hits("/remote_list.json"), 2);
}

TEST_F(ContentCheckTest, AFailedDescriptorDownloadFallsBackToTheEarlierListOrTheBuiltInOne) {
  // The server has no route for this name, so the download of the list fails.
  Announce(Descriptor(4, "missing.json"));
  Check();  // nothing stored before: the built-in list
  ASSERT_TRUE(Pump([&] { return finished > 0; }));
  EXPECT_EQ(Keys(*DownloadDefine::listFileRemote), BuiltInKeys());

  finished = 0;
  Store(DownloadDefine::RemoteKey, 3);
  // Written to the place where the descriptor would put its download, which is where the fallback
  // looks. The row's version 1 is below the built-in content, so the check ends without queuing a
  // file.
  Write("remote_config/missing.json", JsonUtils::SerializeObject(std::vector<ModelDownload>{Row("earlier", "e", 1)}));
  Check();  // a list of an earlier run at the descriptor's place
  ASSERT_TRUE(Pump([&] { return finished > 0; }));
  Settle();
  EXPECT_EQ(finished, 1);
  EXPECT_EQ(Keys(*DownloadDefine::listFileRemote), std::vector<std::string>{"earlier"});
  // The old version stays recorded. It still differs from the descriptor's 4, so a later check
  // tries the list again.
  EXPECT_EQ(Stored(DownloadDefine::RemoteKey), 3);
}

TEST_F(ContentCheckTest, AnUnreadableDownloadedListLogsAndUsesTheBuiltInListFinishingOnce) {
  for (int isZip : {0, 1}) {  // a descriptor marked as an archive meets no list either
    SCOPED_TRACE(isZip);
    finished = 0;
    Store(DownloadDefine::RemoteKey, 0);
    ModelDownload descriptor = Descriptor(4);
    descriptor.is_zip = isZip;
    // The JSON breaks off in the middle of a string, so the download succeeds but the list cannot
    // be parsed.
    server.Set("/remote_list.json", {.body = "[{\"file_key\": \"cut"});
    Announce(descriptor);
    Check();
    ASSERT_TRUE(Pump([&] { return finished > 0; }));
    Settle();
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(Keys(*DownloadDefine::listFileRemote), BuiltInKeys());
    EXPECT_EQ(Stored(DownloadDefine::RemoteKey), 0);
  }
  // An earlier run's copy at the descriptor's place that does not read either.
  finished = 0;
  Store(DownloadDefine::RemoteKey, 3);
  // The descriptor and the cut server reply of the last pass are still in place. The download
  // therefore fails again, the local copy is tried and cannot be read, and the built-in list is
  // what remains.
  Write("remote_config/remote_list.json", "<html>damaged</html>");
  Check();
  ASSERT_TRUE(Pump([&] { return finished > 0; }));
  Settle();
  EXPECT_EQ(finished, 1);
  EXPECT_EQ(Keys(*DownloadDefine::listFileRemote), BuiltInKeys());
  EXPECT_TRUE(log().Contains("ReadConfigFromDownloadPath exception"));
}

// A 200 reply that is not the list (a portal's HTML page, a cut list) neither
// replaces the list of an earlier run nor records its version, so the next
// start, with the server mended, fetches the list again.
TEST_F(ContentCheckTest, AReplyThatIsNotTheListKeepsTheEarlierListAndRecordsNothing) {
  const std::vector<ModelDownload> earlier = {Row("earlier", "e.json", 1)};
  const std::vector<ModelDownload> mended = {Row("mended", "m.json", 1)};
  struct Case {
    const char* name;
    testing_support::Route route;
  };
  // The second case sends HTML labelled as JSON, so the content type alone cannot tell a wrong
  // reply; the body has to be parsed.
  const Case cases[] = {
      {"an HTML page", {.body = "<html><body>Please log in</body></html>", .contentType = "text/html; charset=utf-8"}},
      {"an HTML page sent as JSON",
       {.body = "<html><body>Please log in</body></html>", .contentType = "application/json"}},
      {"a cut list", {.body = "[{\"file_key\": \"cut", .contentType = "application/json"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    finished = 0;
    Store(DownloadDefine::RemoteKey, 3);
    const std::string earlierText = JsonUtils::SerializeObject(earlier);
    // Restored on each pass and compared as text afterwards, so even a partial overwrite would
    // show.
    Write("remote_config/remote_list.json", earlierText);
    server.Set("/remote_list.json", c.route);
    Announce(Descriptor(4));
    Check();
    ASSERT_TRUE(Pump([&] { return finished > 0; }));
    Settle();
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(Stored(DownloadDefine::RemoteKey), 3);
    EXPECT_EQ(Read("remote_config/remote_list.json"), earlierText);
    EXPECT_EQ(Keys(*DownloadDefine::listFileRemote), Keys(earlier));
  }
  // The server mended: the list is fetched and recorded once it has been read.
  finished = 0;
  // The descriptor with version 4 is still announced and 3 is still stored, so Check fetches again
  // without a new announcement.
  server.Set("/remote_list.json", {.body = JsonUtils::SerializeObject(mended)});
  Check();
  ASSERT_TRUE(Pump([&] { return finished > 0; }));
  Settle();
  EXPECT_EQ(Stored(DownloadDefine::RemoteKey), 4);
  EXPECT_EQ(Keys(*DownloadDefine::listFileRemote), Keys(mended));
}

TEST_F(ContentCheckTest, AFailedFileEndsTheCheckOnceAndIsNotRetriedWhileTheDescriptorIsUnchanged) {
  // The order matters: "bad" has no route on the server and fails, which ends the queue before
  // "later", although that file could be served.
  std::vector<ModelDownload> list = {Row("good", "good.json", 10004001), Row("bad", "bad.json", 10004001),
                                     Row("later", "later.json", 10004001)};
  server.Set("/remote_list.json", {.body = JsonUtils::SerializeObject(list)});
  server.Set("/good.json", {.body = "{\"good\":1}"});
  server.Set("/later.json", {.body = "{\"later\":1}"});
  Announce(Descriptor(4));
  Check();
  ASSERT_TRUE(Pump([&] { return finished > 0; }));
  Settle();
  EXPECT_EQ(finished, 1);
  EXPECT_EQ(Stored("good"), 10004001);
  EXPECT_EQ(Stored("bad"), 0);
  EXPECT_EQ(Stored("later"), 0);
  // The list's version is recorded even though a file failed. This is why the next run sees an
  // unchanged descriptor and does not try the file again.
  EXPECT_EQ(Stored(DownloadDefine::RemoteKey), 4);

  // The next run, with the same descriptor and the same stored values.
  const auto installed = engine::Preferences::Current().Find("dl_i");
  ASSERT_TRUE(installed.has_value());
  Restart();
  engine::Preferences::Use(std::make_unique<engine::MemoryPreferenceStore>());
  engine::Preferences::Current().Set("dl_i", *installed);
  services::FakeServices run = services::InstallFakeServices();
  // The newly installed services do not know the earlier announcement, so the same descriptor is
  // set again on them.
  run.analytics->SetActiveValue(DownloadDefine::RemoteValueName, JsonUtils::SerializeObject(Descriptor(4)));
  finished = 0;
  Check();
  EXPECT_EQ(finished, 1);
  Settle();
  // The single request dates from the first run; the second one added none for the file or for the
  // list.
  EXPECT_EQ(server.hits("/bad.json"), 1);
  EXPECT_EQ(server.hits("/later.json"), 0);
  EXPECT_EQ(server.hits("/remote_list.json"), 1);
}

}  // namespace
