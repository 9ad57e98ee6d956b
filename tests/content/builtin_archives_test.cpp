/*
 * Runs the packed archives through the game's own loaders and checks that what comes out is
 * usable. The fixture first confirms the packaged folder and loads the local tables, because
 * archive paths and many of the expected names come from those tables. One test opens archives
 * directly from table rows; the others go through the loader singletons and read the shared caches
 * those fill, so each must trigger its load before it looks anything up. The last test also
 * follows a template into a live instance and a button sound into captured samples.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "build/build_settings.h"
#include "foundation/rewards/game_reward_item.h"
#include "foundation/tables/table_manager.h"
#include "foundation/utils/game_utils_rewards.h"
#include "platform/archives/asset_archive.h"
#include "platform/audio/audio_mixer.h"
#include "platform/resources/paths.h"
#include "screens/audio/audio_constant.h"
#include "screens/audio/audio_manager.h"
#include "screens/bundles/content_bundle_loader.h"
#include "screens/bundles/content_bundle_support.h"
#include "screens/resources/common_resources.h"
#include "screens/resources/resource_manager.h"
#include "support/engine_fixture.h"

// The built-in archives the build packs: every row of the archive table
// that this build ships opens and holds its object, and the names the game
// asks for are there.
namespace {

class BuiltInArchivesTest : public testing_support::EngineTest {
 protected:
  // The path check ties the run to the archives packed in this build's own directory. A failed
  // ASSERT here stops the test body, so no test goes on with tables that did not load.
  void SetUp() override {
    ASSERT_EQ(engine::Paths::PackagedAssetsPath(), std::filesystem::path(build_settings::kBinaryDir) / "packaged");
    ASSERT_NO_THROW(TableManager::Instance()->LoadLocalConfig());
    tables = TableManager::Instance();
  }
  // A row without a local path is resolved as an empty one, and callers assert on the returned
  // pointer before using it.
  std::shared_ptr<engine::AssetArchive> Open(const ContentBundleConfig& row) {
    return engine::AssetArchive::LoadFromFile(ContentBundleSupport::GetLocalPath(row.localPath.value_or("")));
  }
  TableManager* tables = nullptr;
};

TEST_F(BuiltInArchivesTest, EveryShippedRowOpensWithItsObject) {
  const TableBundleUI& t = *tables->tableBundleUi;
  for (const ContentBundleConfig& row : t.ui) {
    SCOPED_TRACE(*row.bundleName);
    auto archive = Open(row);
    ASSERT_TRUE(archive);
    // The bundle name does double duty: it labels the row and is the key of the object inside the
    // archive.
    EXPECT_TRUE(archive->LoadTemplate(*row.bundleName));
  }
  for (const ContentBundleConfig& row : t.atlas) {
    SCOPED_TRACE(*row.bundleName);
    auto archive = Open(row);
    ASSERT_TRUE(archive);
    EXPECT_TRUE(archive->LoadSpriteAtlas(*row.bundleName));
  }
  for (const ContentBundleConfig& row : t.audio) {
    SCOPED_TRACE(*row.bundleName);
    auto archive = Open(row);
    ASSERT_TRUE(archive);
    // Audio archives are not asked for an object by name; one clip of any name is enough.
    EXPECT_FALSE(archive->LoadAllAudioClips().empty());
  }
  // Errors logged while loading fail the test even if each archive returned its object.
  EXPECT_TRUE(log().Errors().empty());
}

TEST_F(BuiltInArchivesTest, PreloadGivesTheClipsAndSpritesTheGameNames) {
  // The caches are read straight after this call with no frames run in between, so the preload has
  // to be finished when it returns.
  ContentBundleLoader::Instance()->PreloadAssetBundle();
  const auto& clips = ContentBundleSupport::cacheAudio.get();
  std::vector<std::string> names{
      AudioConstant::Bg_Map,         AudioConstant::Bg_Gameplay,   AudioConstant::Sound_Button,
      AudioConstant::Sound_Coin,     AudioConstant::Game_Win,      AudioConstant::Game_Lose,
      AudioConstant::Open_Popup,     AudioConstant::Close_Popup,   AudioConstant::Bubble_Food,
      AudioConstant::Fire_Work,      AudioConstant::Open_Gift,     AudioConstant::Room_Clean,
      AudioConstant::Collect_Coin,   AudioConstant::Second_Chance, AudioConstant::No_Room,
      AudioConstant::Cook_Done,      AudioConstant::Clean_Done,    AudioConstant::Car,
      AudioConstant::Open_Small_Gift};
  names.insert(names.end(), AudioConstant::listSoundThankMale.begin(), AudioConstant::listSoundThankMale.end());
  names.insert(names.end(), AudioConstant::listSoundThankGirl.begin(), AudioConstant::listSoundThankGirl.end());
  // Either list may be absent and then adds no names.
  for (const auto& list : {tables->tableAudio->music, tables->tableAudio->audio_loop})
    if (list) names.insert(names.end(), list->begin(), list->end());
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    // The fatal check comes first because at() throws on a missing key.
    ASSERT_TRUE(clips.count(name));
    EXPECT_TRUE(clips.at(name)->hasData()) << "a generated sound, so audio really plays";
  }

  std::set<std::string> common{
      "gem",           "boost_superstaff",   "icon_small_rocket", "boost_gin",       "icon_small_jinn",
      "boost_machine", "boost_doubleprofit", "ininity-heart",     "icon_small_life", "iconCus",
      "iconTime",      "boost_second_chance"};
  // Coin sprites are named by hotel id, so hotel 1 needs "coin1". A hotel added to the map table
  // therefore also needs a sprite in the common atlas.
  for (const MapData& hotel : *tables->tableMap->datas) common.insert("coin" + std::to_string(hotel.hotel_id));
  for (const BoostData& booster : tables->tableBooster->datas) common.insert(booster.img.value_or(""));
  for (const std::string& name : common) EXPECT_TRUE(CommonResources::GetSpriteCommonAtlas(name)) << name;

  std::set<std::string> shop;
  for (const auto& card : tables->tableBundleItem->configs) shop.insert(card.image.value_or(""));
  for (const auto& pack : tables->tableIAPItem->configs) shop.insert(pack.image.value_or(""));
  for (const std::string& name : shop) EXPECT_TRUE(CommonResources::GetSpriteShopAtlas(name)) << name;

  std::shared_ptr<const engine::SpriteAtlas> daily;
  // The callback writes to a local that is asserted on the next line, so the atlas must be
  // delivered before LoadAtlas returns.
  ContentBundleLoader::Instance()->LoadAtlas("daily_bonus_atlas", [&daily](auto a) { daily = a; });
  ASSERT_TRUE(daily);
  for (const auto& day : tables->tableDailyBonus->configs)
    EXPECT_TRUE(daily->GetSprite(day.icon.value_or(""))) << day.icon.value_or("");
  EXPECT_TRUE(ContentBundleSupport::cacheUI->count("UIShop"));
}

TEST_F(BuiltInArchivesTest, GameplayAtlasesOfHotelOne) {
  auto* resources = GamePlay::ResourceManager::Instance();
  // The general bundle is loaded before the common sprites are requested from the same manager.
  resources->LoadGeneralBundle();
  for (const char* name : {"icon-hand-full", "icon-machine", "room-full", "missKey", "missOrder", "iconTrash", "like",
                           "smile", "key", "match_key"})
    EXPECT_TRUE(resources->GetSpriteCommon(name)) << name;
  resources->LoadHotelResource();
  EXPECT_TRUE(GamePlay::ResourceManager::IsLoadGameplayComplete());
}

TEST_F(BuiltInArchivesTest, TemplatesShowTheirSpritesAndSoundsPlay) {
  ContentBundleLoader::Instance()->PreloadAssetBundle();
  std::shared_ptr<const engine::TemplateAsset> shop;
  ContentBundleLoader::Instance()->LoadBundleUI("Prefabs/UI/Shop/UIShop", [&shop](auto t) { shop = t; });
  ASSERT_TRUE(shop);
  ASSERT_TRUE(engine::Templates::Instantiate(*shop));
  // A sprite that cannot be found shows up in the log rather than in the instance, hence the check
  // after instantiating.
  EXPECT_TRUE(log().Errors().empty()) << "every sprite of the template was found";

  auto output = std::make_shared<engine::MemoryAudioOutput>(8000);
  // The memory output must be in place before the sound starts, or its samples would not be
  // captured.
  engine::AudioMixer::Current().SetOutput(output);
  AudioManager::Instance()->PlayButtonAudio();
  RunFor(0.05);
  float loudest = 0;
  // Only positive peaks count, since the maximum starts at 0: samples -0.5 and 0.2 give 0.2, which
  // passes the 0.1 threshold.
  for (float v : output->samples()) loudest = std::max(loudest, v);
  EXPECT_GT(loudest, 0.1f);
}

}  // namespace
