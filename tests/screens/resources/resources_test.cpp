/*
 * Checks how the gameplay resource loader and the shared atlas helpers find sprites and templates
 * in archives that each test writes to disk. Archives go under the packaged or the persistent
 * root, and the version keys decide which of the two copies a load reads. Loads go through the
 * ResourceManager singleton, which holds its atlases between calls, so a test clears the cache
 * where a case must start from nothing. Sprites are then looked up through the manager or through
 * the engine-wide atlas lookup.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "level/game_play_manager.h"
#include "screens/bundles/bundles_fixture.h"
#include "screens/resources/common_resources.h"
#include "screens/resources/resource_manager.h"

namespace {

namespace fs = std::filesystem;
using GamePlay::ResourceManager;
using testing_support::ArchiveBuilder;
using TemplatePtr = std::shared_ptr<const engine::TemplateAsset>;

class ResourcesTest : public testing_support::BundlesTest {
 protected:
  // A gameplay archive at its relative path, built in or downloaded.
  void Gameplay(const std::string& relative, bool downloaded, const ArchiveBuilder& b) {
    // One relative path under both roots gives two copies of the same archive, so a test can tell
    // them apart by the sprites it puts in each.
    b.Write((downloaded ? persistent() : packaged()) / relative);
  }
  ResourceManager* rm() { return ResourceManager::Instance(); }
};

TEST_F(ResourcesTest, CommonAtlasSpritesAndCoinIcons) {
  // The table lists both atlases before an archive exists, so the first request fails for want of
  // the file and not of the row.
  Table().atlas = {Row("common_atlas"), Row("shop_atlas")};
  EXPECT_FALSE(CommonResources::LoadIconCoin(3)) << "no archive yet";
  BuiltIn("common_atlas", ArchiveBuilder().Atlas("common_atlas", {"coin3", "gem"}));
  BuiltIn("shop_atlas", ArchiveBuilder().Atlas("shop_atlas", {"bundle_1"}));
  auto coin = CommonResources::LoadIconCoin(3);
  ASSERT_TRUE(coin) << "a failed atlas is tried again at the next request";
  EXPECT_EQ(coin->name, "coin3");
  EXPECT_FALSE(CommonResources::LoadIconCoin(4));
  EXPECT_EQ(CommonResources::LoadCommonAtlas(), CommonResources::LoadCommonAtlas());
  EXPECT_TRUE(CommonResources::GetSpriteShopAtlas("bundle_1"));
  EXPECT_FALSE(CommonResources::GetSpriteShopAtlas("gem")) << "each atlas answers for its own sprites";
  EXPECT_TRUE(CommonResources::GetSpriteCommonAtlas("gem"));
}

// Which copy the gameplay loads read, by the version keys.
TEST_F(ResourcesTest, GameplayCopyChoice) {
  for (bool downloaded : {false, true}) {
    const char* tag = downloaded ? "downloaded" : "builtin";
    // Each copy holds a single sprite named after its root, so finding "downloaded" later proves
    // that the persistent copy was read.
    Gameplay("GamePlayData/General/general", downloaded, ArchiveBuilder().Atlas("general", {tag}));
    Gameplay("GamePlayData/Hotel/Hotel1/atlas1", downloaded, ArchiveBuilder().Atlas("atlas1", {tag}));
    Gameplay("GamePlayData/Hotel/Hotel1/upgrade1", downloaded, ArchiveBuilder().Atlas("upgrade1", {tag}));
  }
  // Hotel 2 has built-in copies only. Once its version selects the downloaded copy, the load finds
  // nothing and does not fall back to the built-in one.
  Gameplay("GamePlayData/Hotel/Hotel2/atlas2", false, ArchiveBuilder().Atlas("atlas2", {"builtin"}));
  Gameplay("GamePlayData/Hotel/Hotel2/upgrade2", false, ArchiveBuilder().Atlas("upgrade2", {"builtin"}));
  struct Case {
    const char* name;
    const char* key;
    int version;
    int hotel;
    const char* expected;  // "" = nothing loaded
  };
  // For general and hotel 1 the switch lies at 10004000, equality included: 10003999 still reads
  // the built-in copy. Hotel 2 switches earlier, as version 0 reads the built-in copy and 1
  // already selects the downloaded one.
  const Case cases[] = {
      {"general one below", "general", 10003999, 1, "builtin"},
      {"general at the built-in version", "general", 10004000, 1, "downloaded"},
      {"hotel 1 one below", "bundle_hot1", 10003999, 1, "builtin"},
      {"hotel 1 at the built-in version", "bundle_hot1", 10004000, 1, "downloaded"},
      {"hotel 2 never installed", "bundle_hot2", 0, 2, "builtin"},
      {"hotel 2 at 1 without the file", "bundle_hot2", 1, 2, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetVersion(c.key, c.version);
    GamePlay::GamePlayManager::currentHotel = c.hotel;
    // The common atlas is dropped by hand beside the cache, so the atlas of the previous case
    // cannot satisfy the check of this one.
    rm()->commonAtlas = nullptr;
    rm()->ClearCache();
    if (std::string(c.key) == "general") {
      rm()->LoadGeneralBundle();
      ASSERT_TRUE(rm()->commonAtlas);
      EXPECT_TRUE(rm()->GetSpriteCommon(c.expected));
      continue;
    }
    rm()->LoadHotelResource();
    // The first character of expected is the terminator when nothing should load, so completeness
    // is demanded exactly where a copy can be found.
    EXPECT_EQ(ResourceManager::IsLoadGameplayComplete(), *c.expected != 0);
    if (*c.expected) {
      EXPECT_TRUE(rm()->GetSpriteGameplay(c.expected));
      EXPECT_TRUE(rm()->GetSpriteUpgrade(c.expected));
    } else {
      EXPECT_FALSE(rm()->atlasGamePlay);
      EXPECT_FALSE(rm()->GetCurrentUpgradeAtlas());
    }
  }
  // Even the case whose selected copy is absent logs no error.
  EXPECT_TRUE(log().Errors().empty());
}

TEST_F(ResourcesTest, FailedUpgradeArchiveKeepsTheLoadIncomplete) {
  Gameplay("GamePlayData/Hotel/Hotel1/atlas1", false, ArchiveBuilder().Atlas("atlas1", {"room"}));
  rm()->ClearCache();
  rm()->LoadHotelResource();
  EXPECT_TRUE(rm()->atlasGamePlay);
  // The atlas flag turns true although the upgrade archive is missing, so it alone does not mean
  // that the hotel has loaded; completeness needs the upgrade atlas too.
  EXPECT_TRUE(*ResourceManager::doneLoadAtlas);
  EXPECT_FALSE(ResourceManager::IsLoadGameplayComplete());
  Gameplay("GamePlayData/Hotel/Hotel1/upgrade1", false, ArchiveBuilder().Atlas("upgrade1", {"room-1"}));
  // The cache is not cleared before this second load: a failed archive is tried again and the load
  // can still become complete.
  rm()->LoadHotelResource();
  EXPECT_TRUE(ResourceManager::IsLoadGameplayComplete());
  // Templates find the hotel's sprites while its atlases are held.
  EXPECT_TRUE(engine::SpriteAtlases::FindSprite("upgrade1", "room-1"));
  // Clearing takes back completeness and also removes the sprites from the engine-wide lookup, so
  // templates stop finding them.
  rm()->ClearCache();
  EXPECT_FALSE(ResourceManager::IsLoadGameplayComplete());
  EXPECT_FALSE(rm()->GetSpriteGameplay("room"));
  EXPECT_FALSE(engine::SpriteAtlases::FindSprite("upgrade1", "room-1"));
}

TEST_F(ResourcesTest, GeneralAtlasLoadsWhenTheLoaderStarts) {
  Gameplay("GamePlayData/General/general", false, ArchiveBuilder().Atlas("general", {"like"}));
  // This call only starts the loader. The general atlas arrives with the next frame, so code that
  // needs common sprites has to let a frame pass first.
  rm();
  EXPECT_FALSE(rm()->commonAtlas);
  Step();
  EXPECT_TRUE(rm()->GetSpriteCommon("like"));
  EXPECT_TRUE(engine::SpriteAtlases::FindSprite("general", "like"));
}

TEST_F(ResourcesTest, FloorAndCharacterTemplates) {
  GamePlay::GamePlayManager::currentHotel = 1;
  Gameplay("GamePlayData/Hotel/Hotel1/hotel1", false, ArchiveBuilder().Template("hotel1", R"({"name": "hotel1"})"));
  Gameplay("GamePlayData/General/Character/mainchar", false,
           ArchiveBuilder().Template("mainchar", R"({"name": "mainchar"})"));
  Gameplay("GamePlayData/General/Character/skin_1", false, ArchiveBuilder().Atlas("skin_1", {}));
  TemplatePtr floor;
  // No frame is stepped before the check, so the callback must have run by the time the call
  // returns.
  rm()->LoadFileGameplay([&floor](TemplatePtr t) { floor = t; });
  ASSERT_TRUE(floor);
  EXPECT_EQ(floor->root()["name"], "hotel1");

  struct Case {
    const char* name;
    bool finished;
    bool released;
  };
  // Finished means that a non-null template was delivered, released that the second callback ran.
  // An archive that opens but lacks the template still releases; a missing archive does neither.
  const Case cases[] = {
      {"mainchar", true, true},
      {"skin_1", false, true},                   // the archive lacks the template
      {"receptionist", false, false},            // no archive
      {"../Hotel/Hotel1/hotel1", false, false},  // refused before it becomes a path
      {"", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    log().Clear();
    bool finished = false, released = false;
    rm()->LoadPlayer(
        c.name, [&](TemplatePtr t) { finished = t != nullptr; }, [&] { released = true; });
    EXPECT_EQ(finished, c.finished);
    EXPECT_EQ(released, c.released);
    // A refused name logs one error, whereas the missing receptionist archive logs none. The log
    // is cleared for each case so that this count belongs to one name.
    const bool refused = std::string(c.name).empty() || std::string(c.name).find('/') != std::string::npos;
    EXPECT_EQ(log().Errors().size(), refused ? 1u : 0u);
  }
}

TEST_F(ResourcesTest, EffectTemplatesAreBuiltInResources) {
  for (auto type : {GamePlay::EffectType::AddCoin, GamePlay::EffectType::AddLike, GamePlay::EffectType::AddSmile,
                    GamePlay::EffectType::ThankYou, GamePlay::EffectType::BoostMusic}) {
    auto effect = rm()->LoadEffectItem(type);
    ASSERT_TRUE(effect) << GamePlay::EffectTypeName(type);
    // The resource path is built from the type's name, so renaming a type means moving its
    // template as well.
    EXPECT_EQ(effect->path(), "GamePlayData/General/Effect/" + GamePlay::EffectTypeName(type));
  }
  // The cast forces in a value that has no effect behind it, which must give null.
  EXPECT_FALSE(rm()->LoadEffectItem(static_cast<GamePlay::EffectType>(9)));
}

}  // namespace
