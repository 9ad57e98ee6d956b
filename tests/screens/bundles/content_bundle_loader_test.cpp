/*
 * Checks how archives are chosen, read, cached and reported when the loader is asked for atlases,
 * interface templates, audio and map backgrounds. Each test fills the archive table, writes small
 * archives into the fixture's folders, sends requests and then looks at the answers, the shared
 * caches and the error log. Requests are answered inside the call, so results are checked on the
 * next line without stepping a frame; closing an archive is the exception. The caches and the list
 * of names in flight belong to the support class, which lets a test inspect them or mark names as
 * loading by itself.
 */
#include "screens/bundles/content_bundle_loader.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "screens/bundles/bundles_fixture.h"
#include "screens/bundles/content_bundle_support.h"

namespace {

namespace fs = std::filesystem;
using testing_support::ArchiveBuilder;
using Support = ContentBundleSupport;
using AtlasPtr = std::shared_ptr<const engine::SpriteAtlas>;
using TemplatePtr = std::shared_ptr<const engine::TemplateAsset>;

// The child's name serves as a label. Two archives with the same template name but the children
// "builtin" and "downloaded" can be told apart once loaded, which ChildOf relies on.
std::string TemplateJson(const std::string& name, const std::string& child = "Panel") {
  return R"({"name": ")" + name + R"(", "children": [{"name": ")" + child + R"("}]})";
}

// The name of a template's first child: which copy it came from.
std::string ChildOf(const TemplatePtr& t) { return t ? t->root()["children"][0]["name"].get<std::string>() : ""; }

class ContentBundleLoaderTest : public testing_support::BundlesTest {
 protected:
  ContentBundleLoader* loader() { return ContentBundleLoader::Instance(); }
  // The completion writes to a local variable by reference, which works because it runs before
  // LoadAtlas returns. A load that fails leaves the result null.
  AtlasPtr Atlas(const std::string& name) {
    AtlasPtr out;
    loader()->LoadAtlas(name, [&out](AtlasPtr a) { out = a; });
    return out;
  }
};

// Which copy each kind of archive is read from, by its version key and
// whether the downloaded file is there.
TEST_F(ContentBundleLoaderTest, CopyChoiceByVersionKey) {
  struct Case {
    const char* name;
    const char* key;
    int version;
    bool downloadedFile;
    bool requireVersion;  // the interface, atlas, audio and hotel-1 rule
    bool downloaded;
  };
  // Under the stricter rule the stored version must reach 10004000: that value picks the download
  // and 10003999 picks the built-in copy. Under the other rule a stored 1 is enough and 0 is not.
  // Under both, the downloaded file must also be present.
  const Case cases[] = {
      {"BundleUI at the built-in version", "BundleUI", 10004000, true, true, true},
      {"BundleUI one below", "BundleUI", 10003999, true, true, false},
      {"BundleUI without the file", "BundleUI", 10004000, false, true, false},
      {"BundleUI never installed", "BundleUI", 0, true, true, false},
      {"hotel 1 one below", "bundle_hot1", 10003999, true, true, false},
      {"hotel 1 at the built-in version", "bundle_hot1", 10004000, true, true, true},
      {"hotel 2 at its first version", "bundle_hot2", 1, true, false, true},
      {"hotel 2 never installed", "bundle_hot2", 0, true, false, false},
      {"hotel 2 without the file", "bundle_hot2", 1, false, false, false},
  };
  // One row serves all cases, because the version key is passed next to the row and not taken from
  // it.
  const ContentBundleConfig row = Row("common_atlas");
  const std::string builtIn = Support::GetLocalPath("Bundles/common_atlas.bundle");
  // The built-in path is an address inside a jar, with the entry placed under assets/Android, and
  // not a plain file path. The download path below is a plain one.
  EXPECT_EQ(builtIn, "jar:file://" + packaged().string() + "!/assets/Android/Bundles/common_atlas.bundle");
  const std::string download = (persistent() / "Download/common_atlas.bundle").string();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetVersion(c.key, c.version);
    // Removes the file left by the previous case; otherwise a case that expects no downloaded file
    // would find it. Removing a file that is not there is no error.
    fs::remove(download);
    if (c.downloadedFile) Downloaded("common_atlas", ArchiveBuilder().Atlas("common_atlas", {}));
    const std::string path =
        c.requireVersion ? Support::GetPathFileRequireVersion(row, c.key) : Support::GetPathFile(row, c.key);
    EXPECT_EQ(path, c.downloaded ? download : builtIn);
  }
}

TEST_F(ContentBundleLoaderTest, UnsafeDownloadPathFallsBackToTheBuiltInCopy) {
  // The version is high enough to prefer the download, so the fallback below can only come from
  // the path.
  SetVersion("BundleUI", 10004000);
  // This file really exists one level above the persistent folder, exactly where
  // "../outside.bundle" leads. The fallback for that path is therefore not caused by a missing
  // file.
  dir().Write("outside.bundle", "x");
  ContentBundleConfig row = Row("common_atlas");
  for (const char* bad : {"../outside.bundle", "/etc/passwd", "Download\\x.bundle"}) {
    SCOPED_TRACE(bad);
    // Cleared on each pass so that each path has to log exactly one line of its own.
    log().Clear();
    row.downloadPath = bad;
    EXPECT_EQ(Support::GetPathFileRequireVersion(row, "BundleUI"),
              Support::GetLocalPath("Bundles/common_atlas.bundle"));
    EXPECT_EQ(log().Errors().size(), 1u);
  }
}

TEST_F(ContentBundleLoaderTest, MapBackgroundReadsTheCopyItsHotelKeyChooses) {
  // The third argument is the hotel number, by which LoadMapPrefab finds the row.
  Table().mapBg = {Row("map_bg_1", 0, 1), Row("map_bg_2", 0, 2)};
  for (const char* name : {"map_bg_1", "map_bg_2"}) {
    // Both copies exist for both hotels and differ only in the child's name, so the version key
    // alone decides what is read.
    BuiltIn(name, ArchiveBuilder().Template(name, TemplateJson(name, "builtin")));
    Downloaded(name, ArchiveBuilder().Template(name, TemplateJson(name, "downloaded")));
  }
  // Hotel 1 follows the stricter rule and is one below 10004000, so it reads the built-in copy.
  // Hotel 2 needs no such minimum, so a stored 1 selects the download.
  SetVersion("bundle_hot1", 10003999);
  SetVersion("bundle_hot2", 1);
  TemplatePtr one, two;
  loader()->LoadMapPrefab(1, [&one](TemplatePtr t) { one = t; });
  loader()->LoadMapPrefab(2, [&two](TemplatePtr t) { two = t; });
  EXPECT_EQ(ChildOf(one), "builtin");
  EXPECT_EQ(ChildOf(two), "downloaded");
}

TEST_F(ContentBundleLoaderTest, CachedAtlasIsAnsweredInsideTheCallWithoutReadingAFile) {
  Table().atlas = {Row("common_atlas")};
  const fs::path file = BuiltIn("common_atlas", ArchiveBuilder().Atlas("common_atlas", {"coin1"}));
  AtlasPtr first = Atlas("common_atlas");
  ASSERT_TRUE(first);
  EXPECT_TRUE(first->GetSprite("coin1"));
  // The in-flight mark has to be gone once the load has answered, or the next uncached request for
  // this name would be refused.
  EXPECT_FALSE(Support::BundleIsLoading("common_atlas"));
  // With the archive deleted, a second read could not succeed, so an equal pointer below proves
  // that the cache answered.
  fs::remove(file);
  AtlasPtr second = Atlas("common_atlas");
  EXPECT_EQ(second, first) << "no file is read for a cached atlas";
  // Later rows do not replace what is cached, and the row given wins over the table.
  ContentBundleConfig other = Row("common_atlas");
  // No archive exists at this path, and the name "whatever" is in no row. The answer can only come
  // from looking up the given row's own bundle name in the cache.
  other.localPath = "Bundles/elsewhere.bundle";
  AtlasPtr third;
  loader()->LoadAtlas(
      "whatever", [&third](AtlasPtr a) { third = a; }, {}, other);
  EXPECT_EQ(third, first);
  EXPECT_TRUE(log().Errors().empty());
}

// What a request without a matching row does, per kind: whether the error
// action and the log line come, and in which order.
TEST_F(ContentBundleLoaderTest, NoRowVersusEmptyList) {
  struct Case {
    const char* name;
    bool emptyList;
    // Takes the error action as a parameter, so the same counting code serves all four kinds.
    std::function<void(ContentBundleLoader*, std::function<void()>)> request;
    const char* logLine;  // "" = no line and no action
  };
  auto atlas = [](ContentBundleLoader* l, std::function<void()> e) { l->LoadAtlas("missing_atlas", {}, e); };
  auto ui = [](ContentBundleLoader* l, std::function<void()> e) { l->LoadBundleUI("Prefabs/UI/Map/UIMissing", {}, e); };
  auto audio = [](ContentBundleLoader* l, std::function<void()> e) { l->LoadAudioCommon("missing_audio", e); };
  // A map request has no separate error action. It reports failure by calling its completion with
  // a null template, and the wrapper turns that call into the counted action.
  auto map = [](ContentBundleLoader* l, std::function<void()> e) {
    l->LoadMapPrefab(9, [e](TemplatePtr t) {
      EXPECT_FALSE(t);
      e();
    });
  };
  // An empty list is silent for atlas and audio, but not for interface templates and maps. A list
  // that has rows, none of them matching, is reported for all four kinds.
  const Case cases[] = {
      {"atlas, empty list", true, atlas, ""},
      {"atlas, no row", false, atlas, "k ton tai bundle missing_atlas trong table_bundle_ui"},
      {"ui, empty list", true, ui, "k ton tai bundle UIMissing trong table_bundle_ui"},
      {"ui, no row", false, ui, "k ton tai bundle UIMissing trong table_bundle_ui"},
      {"audio, empty list", true, audio, ""},
      {"audio, no row", false, audio, "k ton tai bundle missing_audio trong table_bundle_ui"},
      {"map, empty list", true, map, "mapBgConfigs NULL"},
      {"map, no row", false, map, "config NULL"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Starts from a fresh table, so that rows of the previous case cannot turn an empty list into
    // a filled one.
    Table() = TableBundleUI{};
    // Gives each kind one row that does not match its request: the names differ, and the map row
    // is for hotel 1 while hotel 9 is asked for.
    if (!c.emptyList) {
      Table().atlas = {Row("common_atlas")};
      Table().ui = {Row("UIShop")};
      Table().audio = {Row("audio_common")};
      Table().mapBg = {Row("map_bg_1", 0, 1)};
    }
    log().Clear();
    int actions = 0;
    // The expected value is 0, so starting at 99 makes an action that never ran fail the order
    // check too.
    size_t linesAtAction = 99;
    c.request(loader(), [&] {
      ++actions;
      // Records how many lines were logged when the action ran; 0 means the line came afterwards.
      linesAtAction = log().Errors().size();
    });
    if (std::string(c.logLine).empty()) {
      EXPECT_EQ(actions, 0);
      EXPECT_TRUE(log().Errors().empty());
      continue;
    }
    EXPECT_EQ(actions, 1);
    EXPECT_EQ(linesAtAction, 0u) << "the action runs before the log line";
    EXPECT_EQ(log().Errors(), std::vector<std::string>{c.logLine});
  }
}

TEST_F(ContentBundleLoaderTest, InterfaceTemplateByTheLastPartOfThePopupPath) {
  Table().ui = {Row("UILevelGoal")};
  BuiltIn("UILevelGoal", ArchiveBuilder().Template("UILevelGoal", TemplateJson("UILevelGoal")));
  TemplatePtr ui;
  // Only "UILevelGoal", the part after the last slash, is matched against the table. The same
  // short name is the key in the cache.
  loader()->LoadBundleUI("Prefabs/UI/Map/UILevelGoal", [&ui](TemplatePtr t) { ui = t; });
  ASSERT_TRUE(ui);
  EXPECT_EQ(Support::cacheUI->at("UILevelGoal"), ui);
}

// A template is cached only after its completion returns, so asking for it
// from inside the completion meets the in-flight mark; an atlas is cached
// before its completion, so the same request is answered from the cache.
TEST_F(ContentBundleLoaderTest, RequestFromInsideItsOwnCompletion) {
  Table().ui = {Row("UIShop")};
  Table().atlas = {Row("shop_atlas")};
  BuiltIn("UIShop", ArchiveBuilder().Template("UIShop", TemplateJson("UIShop")));
  BuiltIn("shop_atlas", ArchiveBuilder().Atlas("shop_atlas", {"bundle_1"}));

  int inner = 0;
  // The outer completion runs while UIShop is still marked as in flight, so the inner call is
  // refused with a log line. Neither of its two actions runs, which is why both count into the
  // same variable.
  loader()->LoadBundleUI("UIShop", [&](TemplatePtr) {
    loader()->LoadBundleUI(
        "UIShop", [&](TemplatePtr) { ++inner; }, [&] { ++inner; });
  });
  EXPECT_EQ(inner, 0) << "the inner request gets no action";
  EXPECT_EQ(log().Errors(), std::vector<std::string>{"UIShop is loading, please wait"});
  // The refused inner request must not disturb the outer one, which still clears its mark and
  // fills the cache.
  EXPECT_FALSE(Support::BundleIsLoading("UIShop"));
  TemplatePtr later;
  loader()->LoadBundleUI("UIShop", [&later](TemplatePtr t) { later = t; });
  EXPECT_TRUE(later) << "answered from the cache afterwards";

  // The first half left one line in the log, which would spoil the final check for an empty log.
  log().Clear();
  AtlasPtr innerAtlas;
  loader()->LoadAtlas("shop_atlas", [&](AtlasPtr) {
    loader()->LoadAtlas("shop_atlas", [&innerAtlas](AtlasPtr a) { innerAtlas = a; });
  });
  EXPECT_TRUE(innerAtlas);
  EXPECT_TRUE(log().Errors().empty());
}

// A failed read clears its mark and answers with nothing, so the next
// request reads again once the archive is there.
TEST_F(ContentBundleLoaderTest, FailedReadThenSuccessfulRetry) {
  Table().atlas = {Row("common_atlas")};
  Table().ui = {Row("UIShop")};
  Table().audio = {Row("audio_common")};
  Table().mapBg = {Row("map_bg_1", 0, 1)};
  int errors = 0;
  auto onError = [&errors] { ++errors; };
  int mapAnswers = 0;
  TemplatePtr map;
  auto onMap = [&](TemplatePtr t) {
    ++mapAnswers;
    map = t;
  };

  // The rows exist but their archives do not, so these four requests get past the table lookup and
  // fail at the read. Three report through the error action; the map answers with null.
  loader()->LoadAtlas("common_atlas", {}, onError);
  loader()->LoadBundleUI("UIShop", {}, onError);
  loader()->LoadAudioCommon("audio_common", onError);
  loader()->LoadMapPrefab(1, onMap);
  EXPECT_EQ(errors, 3);
  EXPECT_EQ(mapAnswers, 1) << "a map background that cannot be read still answers";
  EXPECT_FALSE(map);
  // A mark left behind would make the retries below be refused as still loading.
  EXPECT_TRUE(Support::listBundleLoading->empty());
  EXPECT_TRUE(log().Errors().empty()) << "a missing file is not logged";

  BuiltIn("common_atlas", ArchiveBuilder().Atlas("common_atlas", {"coin1"}));
  BuiltIn("UIShop", ArchiveBuilder().Template("UIShop", TemplateJson("UIShop")));
  BuiltIn("audio_common", ArchiveBuilder().Clip("Bg_Map", 0.1));
  BuiltIn("map_bg_1", ArchiveBuilder().Template("map_bg_1", TemplateJson("map_bg_1")));
  EXPECT_TRUE(Atlas("common_atlas"));
  TemplatePtr ui;
  loader()->LoadBundleUI("UIShop", [&ui](TemplatePtr t) { ui = t; });
  EXPECT_TRUE(ui);
  loader()->LoadAudioCommon("audio_common");
  EXPECT_TRUE(Support::cacheAudio->count("Bg_Map"));
  // A missing archive is not remembered as an empty entry, so this request reads again. An archive
  // that opens but holds no template is remembered, as the map test further down shows.
  loader()->LoadMapPrefab(1, onMap);
  EXPECT_TRUE(map);
  // Still the three failures of the first round, so no retry reported an error.
  EXPECT_EQ(errors, 3);
}

TEST_F(ContentBundleLoaderTest, ArchiveWithoutItsObjectAnswersWithNothing) {
  Table().atlas = {Row("common_atlas")};
  Table().ui = {Row("UIShop")};
  // The archive opens, but its atlas has another name than the row. UIShop below has the right
  // name but the wrong type. Both count as a failed load, so the error action runs and the
  // completion does not.
  BuiltIn("common_atlas", ArchiveBuilder().Atlas("other_atlas", {}));
  BuiltIn("UIShop", ArchiveBuilder().Atlas("UIShop", {}));  // an object of another type
  int errors = 0;
  int finished = 0;
  loader()->LoadAtlas(
      "common_atlas", [&](AtlasPtr) { ++finished; }, [&] { ++errors; });
  loader()->LoadBundleUI(
      "UIShop", [&](TemplatePtr) { ++finished; }, [&] { ++errors; });
  EXPECT_EQ(finished, 0);
  EXPECT_EQ(errors, 2);
  // Nothing is cached after such a failure, unlike with a map background.
  EXPECT_TRUE(Support::cacheAtlas->empty());
  EXPECT_TRUE(Support::cacheUI->empty());
  EXPECT_TRUE(Support::listBundleLoading->empty());
}

TEST_F(ContentBundleLoaderTest, MapBackgroundCachedIncludingAnObjectThatIsNoTemplate) {
  Table().mapBg = {Row("map_bg_1", 0, 1), Row("map_bg_2", 0, 2)};
  BuiltIn("map_bg_1", ArchiveBuilder().Template("map_bg_1", TemplateJson("map_bg_1")));
  // The archive can be read and has an object of the right name, but it is an atlas and not a
  // template.
  const fs::path second = BuiltIn("map_bg_2", ArchiveBuilder().Atlas("map_bg_2", {}));
  TemplatePtr first;
  loader()->LoadMapPrefab(1, [&first](TemplatePtr t) { first = t; });
  ASSERT_TRUE(first);
  TemplatePtr again;
  loader()->LoadMapPrefab(1, [&again](TemplatePtr t) { again = t; });
  EXPECT_EQ(again, first);

  int answers = 0;
  loader()->LoadMapPrefab(2, [&answers](TemplatePtr t) {
    EXPECT_FALSE(t);
    ++answers;
  });
  EXPECT_TRUE(Support::bundleMaps->count(2)) << "cached as nothing";
  // Now a proper template lies at the same path. The answer is still null, because the empty entry
  // for hotel 2 counts as cached.
  BuiltIn("map_bg_2", ArchiveBuilder().Template("map_bg_2", TemplateJson("map_bg_2")));
  loader()->LoadMapPrefab(2, [&answers](TemplatePtr t) {
    EXPECT_FALSE(t) << "answered from the empty entry, not read again";
    ++answers;
  });
  // The completion ran for both requests, so a null entry in the cache does not swallow the
  // answer.
  EXPECT_EQ(answers, 2);
}

TEST_F(ContentBundleLoaderTest, AudioArchiveFillsTheClipCacheOnce) {
  Table().audio = {Row("audio_common"), Row("audio_gameplay")};
  // The two archives share the clip name Sound_Button with different lengths, 0.1 and 0.3, so the
  // length tells which one was kept.
  BuiltIn("audio_common", ArchiveBuilder().Clip("Bg_Map", 0.2).Clip("Sound_Button", 0.1));
  BuiltIn("audio_gameplay", ArchiveBuilder().Clip("Bg_Gameplay", 0.2).Clip("Sound_Button", 0.3));
  loader()->LoadAudioCommon("audio_common");
  loader()->LoadAudioCommon("audio_gameplay");
  // A reference to the live cache, so the checks after further loads see its current content.
  auto& cache = Support::cacheAudio.get();
  // Four clips in two archives with one name in common give three entries.
  EXPECT_EQ(cache.size(), 3u);
  EXPECT_NEAR(cache.at("Sound_Button")->length, 0.1, 1e-3) << "the first clip of a name is kept";
  EXPECT_EQ(log().Errors(),
            std::vector<std::string>{"sound Sound_Button of bundle audio_gameplay is already loaded, kept the first"});
  auto before = cache.at("Bg_Map");
  // With the file gone, reading it again would fail and run the error action, so zero errors means
  // no read was tried.
  fs::remove(packaged() / "Bundles/audio_common.bundle");
  int errors = 0;
  loader()->LoadAudioCommon("audio_common", [&errors] { ++errors; });
  EXPECT_EQ(errors, 0) << "an archive read before is not read again";
  EXPECT_EQ(cache.at("Bg_Map"), before);
}

TEST_F(ContentBundleLoaderTest, ArchiveClosesAtTheEndOfTheFrameKeepingItsObjects) {
  BuiltIn("common_atlas", ArchiveBuilder().Atlas("common_atlas", {"coin1"}));
  ContentBundleLoader::Archive archive;
  // Opens the archive directly by its path, without a table row, which is why this test fills no
  // table.
  loader()->GetBundleFromPath(Support::GetLocalPath("Bundles/common_atlas.bundle"),
                              [&archive](ContentBundleLoader::Archive a) { archive = a; });
  ASSERT_TRUE(archive);
  auto atlas = archive->LoadSpriteAtlas("common_atlas");
  // Releasing does not close at once. The archive stays open until the frame ends, and Step runs
  // that frame. The atlas loaded from it stays usable after the close.
  loader()->ReleaseBundle(archive);
  EXPECT_TRUE(archive->isOpen());
  Step();
  EXPECT_FALSE(archive->isOpen());
  EXPECT_TRUE(atlas->GetSprite("coin1"));

  int errors = 0;
  // A path without a file runs the error action once, even when no completion is given.
  loader()->GetBundleFromPath(Support::GetLocalPath("Bundles/none.bundle"), {}, [&errors] { ++errors; });
  EXPECT_EQ(errors, 1);
}

// The preload asks in a fixed order; names already in flight make each
// request log its name, which shows the order.
TEST_F(ContentBundleLoaderTest, PreloadOrder) {
  // Only rows whose common flag is 1 are preloaded, so those marked 0 or 2 do not show up in the
  // expected list. Maps are chosen by hotel instead, and their flag of 0 does not matter.
  Table().mapBg = {Row("map_bg_1", 0, 1), Row("map_bg_2", 0, 2), Row("map_bg_3", 0, 3)};
  Table().atlas = {Row("common_atlas"), Row("daily_bonus_atlas", 0), Row("shop_atlas")};
  Table().ui = {Row("UIShop"), Row("UIDailyBonus", 0)};
  Table().audio = {Row("audio_common"), Row("audio_gameplay", 2)};
  // With hotels 1 and 2 unlocked, the map of hotel 2 is requested and those of hotels 1 and 3 are
  // not.
  DataManager::Get()->GetDataHotel(1)->SetUnLock(1);
  DataManager::Get()->GetDataHotel(2)->SetUnLock(1);  // the last hotel that can be played
  // All ten names are marked, including those expected to be skipped. A skipped name requested by
  // mistake would therefore add its own line and break the comparison.
  for (const char* name : {"map_bg_1", "map_bg_2", "map_bg_3", "common_atlas", "daily_bonus_atlas", "shop_atlas",
                           "UIShop", "UIDailyBonus", "audio_common", "audio_gameplay"})
    Support::AddBundleLoading(name);
  loader()->PreloadAssetBundle();
  EXPECT_EQ(log().Errors(), (std::vector<std::string>{
                                "map_bg_2 is loading, please wait",
                                "common_atlas is loading, please wait",
                                "shop_atlas is loading, please wait",
                                "UIShop is loading, please wait",
                                "audio_common is loading, please wait",
                            }));
}

TEST_F(ContentBundleLoaderTest, PreloadFillsTheCachesAndSkipsAMapNoHotelCanShow) {
  Table().mapBg = {Row("map_bg_1", 0, 1)};
  Table().atlas = {Row("common_atlas")};
  Table().ui = {Row("UIShop")};
  Table().audio = {Row("audio_common")};
  BuiltIn("map_bg_1", ArchiveBuilder().Template("map_bg_1", TemplateJson("map_bg_1")));
  BuiltIn("common_atlas", ArchiveBuilder().Atlas("common_atlas", {"coin1"}));
  BuiltIn("UIShop", ArchiveBuilder().Template("UIShop", TemplateJson("UIShop")));
  BuiltIn("audio_common", ArchiveBuilder().Clip("Bg_Map", 0.2));
  loader()->PreloadAssetBundle();  // hotel 1 is still locked
  // The row and the archive for hotel 1 are both there, so the empty map cache comes from the
  // lock.
  EXPECT_TRUE(Support::bundleMaps->empty());
  EXPECT_TRUE(Support::cacheAtlas->count("common_atlas"));
  EXPECT_TRUE(Support::cacheUI->count("UIShop"));
  EXPECT_TRUE(Support::cacheAudio->count("Bg_Map"));

  DataManager::Get()->GetDataHotel(1)->SetUnLock(1);
  loader()->LoadAllMapPrefab();
  // Checks the stored value and not just the key, since a failed template can also leave an entry
  // that holds nothing.
  EXPECT_TRUE(Support::bundleMaps->at(1));
  EXPECT_TRUE(log().Errors().empty());
}

// Table() is not called here, so the test adds no table. The result matches an empty atlas list:
// neither an error action nor a log line.
TEST_F(ContentBundleLoaderTest, RequestsBeforeTheTablesFindNoRows) {
  int errors = 0;
  loader()->LoadAtlas("common_atlas", {}, [&errors] { ++errors; });
  loader()->PreloadAssetBundle();
  EXPECT_EQ(errors, 0);
  EXPECT_TRUE(log().Errors().empty());
}

TEST_F(ContentBundleLoaderTest, TemplatesFindSpritesOfTableAtlases) {
  // Obtains the loader before the lookup. FindSprite is not handed the loader, yet the atlas it
  // asks for ends up in the loader's cache.
  loader();
  Table().atlas = {Row("common_atlas")};
  BuiltIn("common_atlas", ArchiveBuilder().Atlas("common_atlas", {"coin1"}));
  // No LoadAtlas call comes before this, so the lookup itself causes the archive to be read.
  EXPECT_TRUE(engine::SpriteAtlases::FindSprite("common_atlas", "coin1"));
  EXPECT_TRUE(Support::cacheAtlas->count("common_atlas"));
  EXPECT_FALSE(engine::SpriteAtlases::FindSprite("no_such_atlas", "coin1"));
  EXPECT_TRUE(log().Errors().empty()) << "an atlas the table does not list is not asked for";
}

}  // namespace
