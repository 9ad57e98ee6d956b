// Everything the game instantiates from content: every template and scene
// of the resources, and every object of the built archives (the built-in
// ones and those inside the content server's hotel archives), loads and
// makes its objects without an error line. A template naming a type that is
// not registered does not load, so this also holds the content to the
// registered component types.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "build/build_settings.h"
#include "foundation/tables/table_manager.h"
#include "platform/archives/asset_archive.h"
#include "platform/engine/engine.h"
#include "platform/graphics/sprite_atlas.h"
#include "platform/resources/paths.h"
#include "platform/templates/scene_file.h"
#include "platform/templates/templates.h"
#include "platform/zip/zip_extractor.h"
#include "screens/bundles/content_bundle_loader.h"
#include "screens/resources/resource_manager.h"
#include "support/engine_fixture.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

const fs::path kContentSources = fs::path(build_settings::kSourceDir) / "content";

// The folders of content/ that hold templates and scenes; the others hold
// data (tables, texts, level data, skeletons) or feed other steps (archives,
// downloads). A new folder of templates is added here.
const std::vector<std::string> kTemplateFolders = {"Prefabs/", "prefabs/", "Scenes/", "GamePlayData/General/Effect/"};

// The samples of the template format name the sprites of a test atlas: they
// load, but are not made against the game's atlases.
const std::string kSamples = "Prefabs/Samples/";

// Templates whose component code has not landed yet: they cannot load until
// it does (then this list loses them).
const std::vector<std::string> kAwaitingCode = {};

// Error lines the game writes by design while it makes content: every coin
// icon's name is traced at error level.
// Lines the game writes to the error log on purpose: the coin icon trace, the
// mapped analytics events of the result popups, and the reachability note of
// a popup made outside the start scene (as here).
bool IsDesignTrace(const std::string& line) {
  for (const char* prefix :
       {"iconName coin", "TrackingAutoEvent firebaseEvent ", "InternetManager: no reachability verifier"})
    if (line.rfind(prefix, 0) == 0) return true;
  return false;
}

bool IsTemplateSource(const std::string& relative) {
  if (relative.size() < 5 || relative.substr(relative.size() - 5) != ".json") return false;
  for (const std::string& folder : kTemplateFolders)
    if (relative.rfind(folder, 0) == 0) return true;
  return false;
}

std::vector<std::string> Sorted(std::vector<std::string> v) {
  std::sort(v.begin(), v.end());
  return v;
}

class ContentSweepTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    ASSERT_NO_THROW(TableManager::Instance()->LoadLocalConfig());
    // The archives' atlases, which templates name their sprites by.
    ContentBundleLoader::Instance()->PreloadAssetBundle();
    GamePlay::ResourceManager::Instance()->LoadGeneralBundle();
    ASSERT_TRUE(log().Errors().empty()) << log().Errors().front();
  }

  // Makes the objects of the templates together (a scene's roots), runs a
  // frame so they start, and takes them away again.
  void Make(const std::vector<std::shared_ptr<const engine::TemplateAsset>>& assets) {
    std::vector<engine::Ref<engine::Object>> made;
    for (const auto& asset : assets) {
      made.emplace_back(engine::Templates::Instantiate(*asset));
      EXPECT_TRUE(made.back()) << asset->path();
    }
    Step();
    for (auto& object : made)
      if (object) engine::DestroyImmediate(object.get());  // some remove themselves
  }
  void Make(std::shared_ptr<const engine::TemplateAsset> asset) { Make(std::vector{std::move(asset)}); }

  // Every object an archive lists, taken by its type; templates instantiated.
  void Sweep(const fs::path& file) {
    SCOPED_TRACE(file.string());
    auto archive = engine::AssetArchive::LoadFromFile(file.string());
    ASSERT_TRUE(archive);
    ASSERT_FALSE(archive->Objects().empty());
    for (const auto& [name, type] : archive->Objects()) {
      SCOPED_TRACE(name);
      switch (type) {
        case engine::ArchiveObjectType::Template: {
          auto asset = archive->LoadTemplate(name);
          ASSERT_TRUE(asset);
          Make(asset);
          break;
        }
        case engine::ArchiveObjectType::SpriteAtlas: {
          // Kept, as an installed hotel's atlases are: the hotel's floor and map name them.
          auto atlas = archive->LoadSpriteAtlas(name);
          EXPECT_TRUE(atlas);
          if (atlas) engine::SpriteAtlases::Register(name, atlas);
          break;
        }
        case engine::ArchiveObjectType::AudioClip:
          EXPECT_TRUE(archive->LoadAudioClip(name));
          break;
        case engine::ArchiveObjectType::Text:
          EXPECT_TRUE(archive->LoadText(name));
          break;
      }
    }
  }

  void ExpectNoErrors() {
    for (const std::string& e : log().Errors())
      if (!IsDesignTrace(e)) ADD_FAILURE() << e;
    log().Clear();
  }
};

TEST_F(ContentSweepTest, EveryTemplateAndSceneOfTheResources) {
  std::vector<std::string> scenes, templates;
  for (const auto& entry : fs::recursive_directory_iterator(kContentSources)) {
    if (!entry.is_regular_file()) continue;
    const std::string relative = fs::relative(entry.path(), kContentSources).generic_string();
    if (!IsTemplateSource(relative)) continue;
    const std::string path = relative.substr(0, relative.size() - 5);
    const bool sceneFile = path.rfind("Scenes/", 0) == 0 && path.find('/', 7) == std::string::npos;
    (sceneFile ? scenes : templates).push_back(path);
  }
  ASSERT_GE(scenes.size(), 3u);
  ASSERT_GE(templates.size(), 10u);

  for (const std::string& path : Sorted(scenes)) {
    SCOPED_TRACE(path);
    auto roots = engine::SceneFile::Load(path);
    ASSERT_TRUE(roots);
    EXPECT_FALSE(roots->empty());
    Make(*roots);
    ExpectNoErrors();
  }
  for (const std::string& path : Sorted(templates)) {
    SCOPED_TRACE(path);
    if (std::find(kAwaitingCode.begin(), kAwaitingCode.end(), path) != kAwaitingCode.end()) {
      EXPECT_FALSE(engine::Templates::Load(path)) << "it loads now: take it off kAwaitingCode";
      log().Clear();
      continue;
    }
    auto asset = engine::Templates::Load(path);
    ASSERT_TRUE(asset);
    if (path.rfind(kSamples, 0) != 0) Make(asset);
    ExpectNoErrors();
  }
}

TEST_F(ContentSweepTest, EveryObjectOfTheBuiltArchives) {
  std::vector<std::string> archives;
  for (const auto& entry : fs::recursive_directory_iterator(engine::Paths::PackagedAssetsPath()))
    if (entry.is_regular_file()) archives.push_back(entry.path().string());
  ASSERT_GE(archives.size(), 5u);

  testing_support::TempDir unpacked;
  const fs::path hotels = fs::path(build_settings::kBinaryDir) / "content_server" / "hotels";
  for (const auto& entry : fs::directory_iterator(hotels)) {
    const fs::path target = unpacked.path() / entry.path().stem();
    ASSERT_TRUE(engine::ExtractZip(entry.path(), target).ok) << entry.path();
    // Beside its level and upgrade files, a hotel archive holds asset archives.
    for (const auto& inner : fs::recursive_directory_iterator(target))
      if (inner.is_regular_file() && inner.path().extension() != ".json") archives.push_back(inner.path().string());
  }

  for (const std::string& file : Sorted(archives)) {
    Sweep(file);
    ExpectNoErrors();
  }
}

}  // namespace
