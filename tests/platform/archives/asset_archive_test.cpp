/*
 * Builds small bundles with ArchiveBuilder, opens them through AssetArchive and checks what can be
 * taken out, what is refused and what is logged. Opening checks the container, its limits and the
 * manifest. The content of an object is read only when it is taken, so one damaged object doesn't
 * spoil the others. Results come back on three channels: the returned pointer, a status or error
 * text, and the captured log. Tests that count log lines clear the capture before each case.
 */
#include "platform/archives/asset_archive.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/core/log.h"
#include "platform/resources/paths.h"
#include "support/archive_builder.h"
#include "support/image_bytes.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using engine::ArchiveLoadStatus;
using engine::AssetArchive;
using testing_support::ArchiveBuilder;

class AssetArchiveTest : public ::testing::Test {
 protected:
  // The packaged folder is one level below the temporary folder, so tests can put files beside it
  // that lie outside the packaged assets.
  void SetUp() override {
    engine::Paths::SetPackagedAssetsPath(dir_.path() / "packaged");
    fs::create_directories(dir_.path() / "packaged");
  }

  // Bundles go straight into the temporary folder and are opened by plain path, not by a package
  // location.
  std::string Write(const ArchiveBuilder& builder, const std::string& name = "a.bundle") {
    return builder.Write(dir_.path() / name).string();
  }

  testing_support::TempDir dir_;
  // Captures the log for the whole test, so an expected silence can be checked as well as an
  // expected line.
  engine::LogCapture log_;
};

TEST_F(AssetArchiveTest, TakesEachKindByNameAndType) {
  // Four bytes for each of the 4 * 2 pixels. The width of 4 is checked later to show that the
  // picture was really decoded.
  const std::vector<uint8_t> png = testing_support::EncodePng(4, 2, std::vector<uint8_t>(4 * 2 * 4, 200));
  ArchiveBuilder b;
  // The objects differ in how much stands behind them: "Quiet" has no path and exists in the
  // manifest alone, "notes" points to one entry, and "textured" points to an entry that names a
  // second one for its picture.
  b.Template("UIShop", R"({"name": "UIShop", "children": [{"name": "Panel"}]})")
      .Atlas("common_atlas", {"coin1", "gem"})
      .Clip("Bg_Map", 0.5)
      .Listed(R"({"name": "Quiet", "type": "audio", "length": 1.5})")
      .Listed(R"({"name": "textured", "type": "atlas", "path": "t/textured.json"})")
      .Entry("t/textured.json", R"({"texture": "t/textured.png", "sprites": [{"name": "dot", "rect": [1, 0, 2, 2]}]})")
      .Entry("t/textured.png", std::string(png.begin(), png.end()))
      .Listed(R"({"name": "notes", "type": "text", "path": "notes.txt"})")
      .Entry("notes.txt", "hello")
      // One name may stand for objects of several types.
      .Listed(R"({"name": "UIShop", "type": "text", "path": "notes.txt"})");
  auto archive = AssetArchive::LoadFromFile(Write(b));
  ASSERT_TRUE(archive);

  ArchiveLoadStatus status;
  auto ui = archive->LoadTemplate("UIShop", &status);
  ASSERT_TRUE(ui);
  EXPECT_EQ(status, ArchiveLoadStatus::Loaded);
  EXPECT_EQ(ui->root()["children"][0]["name"], "Panel");
  // Compares pointers, not contents: a second take must not build a new template.
  EXPECT_EQ(archive->LoadTemplate("UIShop"), ui) << "the same object on every take";
  // The type asked for picks between the two objects called "UIShop"; this one reads notes.txt.
  EXPECT_EQ(archive->LoadText("UIShop")->text, "hello");

  auto atlas = archive->LoadSpriteAtlas("common_atlas");
  ASSERT_TRUE(atlas);
  ASSERT_TRUE(atlas->GetSprite("coin1"));
  EXPECT_FALSE(atlas->GetSprite("coin1")->texture) << "an atlas without art has no texture";
  EXPECT_EQ(atlas->GetSprite("coin1")->rect.width, 10);
  EXPECT_FALSE(atlas->GetSprite("coin9"));
  // The atlas is a temporary here, so the sprite and its texture must outlive the pointer they
  // were taken through.
  auto textured = archive->LoadSpriteAtlas("textured")->GetSprite("dot");
  ASSERT_TRUE(textured && textured->texture);
  EXPECT_EQ(textured->texture->width, 4);

  auto clip = archive->LoadAudioClip("Bg_Map");
  ASSERT_TRUE(clip);
  EXPECT_EQ(clip->name, "Bg_Map");
  EXPECT_NEAR(clip->length, 0.5, 1e-3);
  EXPECT_TRUE(clip->hasData());
  auto quiet = archive->LoadAudioClip("Quiet");
  ASSERT_TRUE(quiet);
  // Without a path there are no samples, but the length listed in the manifest is still known.
  EXPECT_FALSE(quiet->hasData());
  EXPECT_DOUBLE_EQ(quiet->length, 1.5);
  // The clips come in the order they were added to the bundle, and they are the same objects as
  // those taken one by one.
  auto all = archive->LoadAllAudioClips();
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[0], clip);
  EXPECT_EQ(all[1], quiet);

  // A name that exists under other types only is told apart from a name that isn't there at all.
  // Neither case counts as an error in the log.
  archive->LoadSpriteAtlas("UIShop", &status);
  EXPECT_EQ(status, ArchiveLoadStatus::OtherType);
  archive->LoadTemplate("common_atlas", &status);
  EXPECT_EQ(status, ArchiveLoadStatus::OtherType);
  archive->LoadTemplate("UILevelGoal", &status);
  EXPECT_EQ(status, ArchiveLoadStatus::Missing);
  EXPECT_TRUE(log_.Errors().empty());
}

// Closing ends access to the archive but not the life of objects already handed out. After it,
// each load reports Closed, and the list of clips is empty.
TEST_F(AssetArchiveTest, UnloadKeepsWhatWasTaken) {
  auto archive = AssetArchive::LoadFromFile(Write(ArchiveBuilder().Atlas("shop_atlas", {"bundle_1"}).Clip("Car", 0.1)));
  ASSERT_TRUE(archive);
  auto atlas = archive->LoadSpriteAtlas("shop_atlas");
  archive->Unload();
  EXPECT_FALSE(archive->isOpen());
  ASSERT_TRUE(atlas);
  EXPECT_TRUE(atlas->GetSprite("bundle_1"));
  ArchiveLoadStatus status;
  EXPECT_FALSE(archive->LoadSpriteAtlas("shop_atlas", &status)) << "even an object taken before";
  EXPECT_EQ(status, ArchiveLoadStatus::Closed);
  EXPECT_FALSE(archive->LoadAudioClip("Car", &status));
  EXPECT_EQ(status, ArchiveLoadStatus::Closed);
  EXPECT_TRUE(archive->LoadAllAudioClips().empty());
  // A second Unload must be harmless.
  archive->Unload();
}

TEST_F(AssetArchiveTest, DamagedObjectIsLoggedAndTheRestStillReads) {
  // Each bad object fails in its own reader: the atlas has a negative width, the template has an
  // unknown key, and the audio has a RIFF start with junk after it.
  ArchiveBuilder b;
  b.Atlas("good", {"a"})
      .Listed(R"({"name": "bad", "type": "atlas", "path": "bad.json"})")
      .Entry("bad.json", R"({"sprites": [{"name": "a", "rect": [0, 0, -1, 4]}]})")
      .Listed(R"({"name": "broken", "type": "template", "path": "broken.json"})")
      .Entry("broken.json", R"({"name": "X", "colour": 1})")
      .Listed(R"({"name": "noise", "type": "audio", "path": "noise.wav"})")
      .Entry("noise.wav", "RIFF....WAVEjunk");
  // Opening succeeds because the manifest is sound; the damage shows only when the objects are
  // taken.
  auto archive = AssetArchive::LoadFromFile(Write(b));
  ASSERT_TRUE(archive);
  const std::pair<const char*, engine::ArchiveObjectType> cases[] = {
      {"bad", engine::ArchiveObjectType::SpriteAtlas},
      {"broken", engine::ArchiveObjectType::Template},
      {"noise", engine::ArchiveObjectType::AudioClip},
  };
  for (auto [name, type] : cases) {
    SCOPED_TRACE(name);
    // Without this the count of one error below would include the lines of earlier cases.
    log_.Clear();
    ArchiveLoadStatus status;
    // The loader must match the listed type, otherwise the status would be OtherType before the
    // content is read.
    if (type == engine::ArchiveObjectType::SpriteAtlas) {
      EXPECT_FALSE(archive->LoadSpriteAtlas(name, &status));
    }
    if (type == engine::ArchiveObjectType::Template) {
      EXPECT_FALSE(archive->LoadTemplate(name, &status));
    }
    if (type == engine::ArchiveObjectType::AudioClip) {
      EXPECT_FALSE(archive->LoadAudioClip(name, &status));
    }
    EXPECT_EQ(status, ArchiveLoadStatus::Damaged);
    ASSERT_EQ(log_.Errors().size(), 1u);
    EXPECT_NE(log_.Errors()[0].find(name), std::string::npos) << log_.Errors()[0];
  }
  EXPECT_TRUE(archive->LoadSpriteAtlas("good"));
  // "noise" is the only audio object in the bundle, so leaving it out gives an empty list.
  EXPECT_TRUE(archive->LoadAllAudioClips().empty()) << "a clip that does not read is left out";
}

// A path with no file gives its reason through the error text and stays out of the log, unlike a
// file that exists but is malformed. A folder is refused just as quietly.
TEST_F(AssetArchiveTest, MissingFileCannotBeOpenedWithoutALogLine) {
  std::string error;
  EXPECT_FALSE(AssetArchive::LoadFromFile((dir_.path() / "none.bundle").string(), &error));
  EXPECT_EQ(error, "no such file");
  EXPECT_FALSE(AssetArchive::LoadFromFile(dir_.path().string(), &error)) << "a folder is no archive";
  EXPECT_TRUE(log_.Errors().empty());
}

// Everything malformed counts as an archive that cannot be opened, with one
// log line that says why.
TEST_F(AssetArchiveTest, MalformedArchivesCannotBeOpened) {
  const std::string atlas = R"({"sprites": []})";
  // The reason is a part of the error text that must appear, so a case can't pass by failing for
  // some other cause.
  struct Case {
    const char* name;
    ArchiveBuilder builder;
    engine::ArchiveLimits limits;
    const char* reason;
  };
  // Each of the three limits tightens one value and keeps the defaults for the rest.
  engine::ArchiveLimits small;
  small.maxEntryBytes = 64;
  engine::ArchiveLimits few;
  few.maxEntries = 2;
  engine::ArchiveLimits tight;
  tight.maxTotalBytes = 200;
  std::vector<Case> cases;
  cases.push_back({"entry going up", ArchiveBuilder().Atlas("a", {}).Entry("../evil.txt", "x"), {}, "../evil.txt"});
  cases.push_back({"entry with an absolute path", ArchiveBuilder().Entry("/tmp/evil.txt", "x"), {}, "/tmp/evil.txt"});
  cases.push_back({"entry with a backslash", ArchiveBuilder().Entry("a\\b.txt", "x"), {}, "a\\b.txt"});
  // The entry itself has a proper name here. What is refused is the path in the manifest, which is
  // checked separately from the entry names.
  cases.push_back(
      {"manifest path going up",
       ArchiveBuilder().Listed(R"({"name": "a", "type": "atlas", "path": "../a.json"})").Entry("a.json", atlas),
       {},
       "../a.json"});
  cases.push_back({"manifest path absolute",
                   ArchiveBuilder().Listed(R"({"name": "a", "type": "text", "path": "/etc/passwd"})"),
                   {},
                   "/etc/passwd"});
  cases.push_back({"manifest path of no entry",
                   ArchiveBuilder().Listed(R"({"name": "a", "type": "text", "path": "gone.txt"})"),
                   {},
                   "names no entry"});
  // One byte over the limit of 64.
  cases.push_back(
      {"entry too large", ArchiveBuilder().Entry("big.txt", std::string(65, 'x')), small, "larger than 64"});
  // The manifest counts as an entry too: two texts and the manifest make three, against a limit of
  // 2.
  cases.push_back(
      {"too many entries", ArchiveBuilder().Entry("1.txt", "1").Entry("2.txt", "2"), few, "more than 2 entries"});
  // The two texts make exactly 200 bytes, so it is the manifest's own size that takes the total
  // over the limit.
  cases.push_back({"too much in all",
                   ArchiveBuilder().Entry("1.txt", std::string(100, 'x')).Entry("2.txt", std::string(100, 'y')), tight,
                   "more than 200 bytes"});
  cases.push_back({"no manifest", ArchiveBuilder().Manifest("").Entry("x.txt", "x"), {}, "manifest.json"});
  cases.push_back({"manifest not JSON", ArchiveBuilder().Manifest("{objects"), {}, "not JSON"});
  cases.push_back({"manifest of another shape", ArchiveBuilder().Manifest(R"({"objects": {}})"), {}, "objects"});
  cases.push_back(
      {"unknown type",
       ArchiveBuilder().Listed(R"({"name": "a", "type": "script", "path": "a.json"})").Entry("a.json", "{}"),
       {},
       "no known type"});
  // The same name with the same type is a duplicate. The same name with different types is
  // allowed, as "UIShop" shows above.
  cases.push_back({"listed twice",
                   ArchiveBuilder().Atlas("a", {}).Listed(R"({"name": "a", "type": "atlas", "path": "a.atlas.json"})"),
                   {},
                   "listed twice"});
  // Unknown keys are refused, not skipped, so extending the manifest needs a matching change in
  // the reader.
  cases.push_back(
      {"unknown manifest key",
       ArchiveBuilder().Listed(R"({"name": "a", "type": "text", "path": "a.txt", "run": "x"})").Entry("a.txt", ""),
       {},
       "unknown manifest key"});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    log_.Clear();
    std::vector<engine::ZipEntry> entries = c.builder.Entries();
    // The builder puts the manifest first, so removing the first entry leaves a valid zip without
    // one.
    if (std::string(c.name) == "no manifest") entries.erase(entries.begin());
    const fs::path path = dir_.path() / "bad.bundle";
    std::string error;
    // Asserted, because a bundle that failed to write would make the refusal below meaningless.
    ASSERT_TRUE(engine::WriteZipFile(path, entries, &error)) << error;
    EXPECT_FALSE(AssetArchive::LoadFromFile(path.string(), c.limits, &error));
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    EXPECT_EQ(log_.Errors().size(), 1u);
  }
}

// A zip keeps its directory at the end, so even one missing byte there makes it unreadable. An
// empty file exists, so it is logged as malformed, unlike a missing one.
TEST_F(AssetArchiveTest, TruncatedOrForeignFilesCannotBeOpened) {
  const std::string whole = Write(ArchiveBuilder().Atlas("common_atlas", {"coin1"}).Clip("Car", 0.2));
  std::ifstream in(whole, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Makes sure there is a real archive to cut.
  ASSERT_GT(bytes.size(), 100u);
  const std::pair<const char*, std::string> cases[] = {
      {"cut in half", bytes.substr(0, bytes.size() / 2)},
      {"last byte missing", bytes.substr(0, bytes.size() - 1)},
      {"empty", ""},
      {"text", "just some text, no archive"},
  };
  for (const auto& [name, content] : cases) {
    SCOPED_TRACE(name);
    log_.Clear();
    const fs::path path = dir_.Write("cut.bundle", content);
    EXPECT_FALSE(AssetArchive::LoadFromFile(path.string()));
    EXPECT_EQ(log_.Errors().size(), 1u);
  }
}

// A package location must resolve to a place below the packaged folder, after ".." and links are
// followed. The same bundle is written inside and outside, so the location alone decides whether
// it opens.
TEST_F(AssetArchiveTest, PackageLocationsStayInsideThePackagedAssets) {
  ArchiveBuilder b;
  b.Atlas("common_atlas", {"coin1"});
  b.Write(dir_.path() / "packaged/Bundles/Atlas/common_atlas.bundle");
  b.Write(dir_.path() / "outside.bundle");
  fs::create_symlink(dir_.path() / "outside.bundle", dir_.path() / "packaged/link.bundle");
  const std::string url = engine::Paths::PackageAssetsUrl();
  EXPECT_EQ(url, "jar:file://" + (dir_.path() / "packaged").string() + "!/assets/Android/");

  auto inside = AssetArchive::LoadFromFile(url + "Bundles/Atlas/common_atlas.bundle");
  ASSERT_TRUE(inside);
  EXPECT_TRUE(inside->LoadSpriteAtlas("common_atlas"));

  // These try a direct step up, a step up from within a subfolder, an absolute path behind an
  // extra slash, a link that leads out, and the address of another package.
  const std::string refused[] = {
      url + "../outside.bundle",
      url + "Bundles/../../outside.bundle",
      url + "/" + (dir_.path() / "outside.bundle").string(),
      url + "link.bundle",  // a link that leads out
      "jar:file:///other.apk!/assets/Android/Bundles/Atlas/common_atlas.bundle",
  };
  for (const std::string& location : refused) {
    SCOPED_TRACE(location);
    log_.Clear();
    EXPECT_FALSE(AssetArchive::LoadFromFile(location));
    EXPECT_EQ(log_.Errors().size(), 1u);
  }
  // A plain file path is the caller's to choose (downloaded copies).
  EXPECT_TRUE(AssetArchive::LoadFromFile((dir_.path() / "outside.bundle").string()));
}

}  // namespace
