// The build's check that no picture is missing: every sprite that a
// template, a skeleton or a table of content/ names exists in its atlas,
// and the atlases drawn from art give it a picture, not a placeholder.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "build/build_settings.h"
#include "foundation/rewards/game_reward_item.h"
#include "foundation/tables/table_manager.h"
#include "platform/archives/asset_archive.h"
#include "platform/graphics/resource_atlas.h"
#include "platform/json/json.h"
#include "support/engine_fixture.h"

namespace {
// Named apart: the folder's tests are compiled as one unit.
namespace sprite_references {

namespace fs = std::filesystem;

const fs::path kContent = fs::path(build_settings::kSourceDir) / "content";
const fs::path kBuild = fs::path(build_settings::kBinaryDir);

// Atlases that have no art yet: their sprites are named but drawn as
// placeholders. Art added for one of them takes it off this list.
const std::set<std::string> kNotDrawnYet = {"shop_atlas", "atlas1", "atlas2", "upgrade2", "atlas3", "upgrade3"};

struct Reference {
  std::string atlas, sprite, where;
};

std::string Read(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Every {"atlas": ..., "sprite": ...} of a JSON value: template sprite
// fields and skeleton parts.
void Collect(const json::Value& v, const std::string& where, std::vector<Reference>& out) {
  if (v.is_object()) {
    if (v.contains("atlas") && v.contains("sprite") && v["atlas"].is_string() && v["sprite"].is_string())
      out.push_back({v["atlas"].get<std::string>(), v["sprite"].get<std::string>(), where});
    for (auto it = v.begin(); it != v.end(); ++it) Collect(it.value(), where, out);
  } else if (v.is_array()) {
    for (const auto& item : v) Collect(item, where, out);
  }
}

class SpriteReferencesTest : public testing_support::EngineTest {
 protected:
  // Every atlas the build made: in the built-in archives, the content
  // server's hotel archives, and the resources.
  void SetUp() override {
    for (const fs::path& root : {kBuild / "packaged", kBuild / "content_server_stage"}) {
      if (!fs::exists(root)) continue;
      for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (!entry.is_regular_file()) continue;
        auto archive = engine::AssetArchive::LoadFromFile(entry.path().string());
        if (!archive) continue;
        for (const auto& [name, type] : archive->Objects())
          if (type == engine::ArchiveObjectType::SpriteAtlas) atlases_[name] = archive->LoadSpriteAtlas(name);
      }
    }
    for (const auto& entry : fs::directory_iterator(kContent / "art" / "atlases")) {
      const std::string name = entry.path().filename().string();
      drawn_.insert(name);
      if (auto atlas = engine::LoadResourceAtlas(name)) atlases_[name] = atlas;
    }
  }

  std::vector<Reference> References() {
    std::vector<Reference> out;
    for (const auto& entry : fs::recursive_directory_iterator(kContent)) {
      const fs::path rel = fs::relative(entry.path(), kContent);
      if (!entry.is_regular_file() || entry.path().extension() != ".json" || *rel.begin() == "art") continue;
      Collect(json::Parse(Read(entry.path())), rel.generic_string(), out);
    }
    // Names the code builds from tables and rewards.
    TableManager::Instance()->LoadLocalConfig();
    TableManager* t = TableManager::Instance();
    for (const auto& hotel : *t->tableMap->datas)
      out.push_back({"common_atlas", "coin" + std::to_string(hotel.hotel_id), "the coin of a hotel"});
    for (const auto& booster : t->tableBooster->datas)
      out.push_back({"common_atlas", booster.img.value_or(""), "table_booster"});
    for (int type = 1; type <= static_cast<int>(RewardType::NSC); ++type)
      out.push_back({"common_atlas", GameRewardItem(static_cast<RewardType>(type), 1, 0, 0).GetIconName(),
                     "the icon of reward type " + std::to_string(type)});
    for (const auto& day : t->tableDailyBonus->configs)
      out.push_back({"daily_bonus_atlas", day.icon.value_or(""), "table_dailybonus"});
    for (const auto& card : t->tableBundleItem->configs)
      out.push_back({"shop_atlas", card.image.value_or(""), "table_bundle"});
    for (const auto& pack : t->tableIAPItem->configs)
      out.push_back({"shop_atlas", pack.image.value_or(""), "table_iap_item"});
    return out;
  }

  std::map<std::string, std::shared_ptr<const engine::SpriteAtlas>> atlases_;
  std::set<std::string> drawn_;
};

// Test templates name a stand-in atlas of the tests.
bool OfTheTests(const Reference& r) { return r.where.rfind("Prefabs/Samples/", 0) == 0; }

TEST_F(SpriteReferencesTest, EveryNamedSpriteIsInItsAtlasAndDrawnWhereItHasArt) {
  std::string missing, placeholders;
  size_t checked = 0;
  for (const Reference& r : References()) {
    if (OfTheTests(r)) continue;
    ++checked;
    const std::string name = r.atlas + "/" + r.sprite + " (" + r.where + ")\n";
    auto atlas = atlases_.find(r.atlas);
    auto sprite = atlas == atlases_.end() || !atlas->second ? nullptr : atlas->second->GetSprite(r.sprite);
    if (!sprite)
      missing += name;
    else if (drawn_.count(r.atlas) && !sprite->texture)
      placeholders += name;
  }
  EXPECT_GT(checked, 50u);
  EXPECT_EQ(missing, "") << "sprites named but missing from their atlas";
  EXPECT_EQ(placeholders, "") << "sprites of drawn atlases without a picture";
}

TEST_F(SpriteReferencesTest, TheAtlasesWithoutArtAreTheKnownOnes) {
  for (const auto& [name, atlas] : atlases_) {
    SCOPED_TRACE(name);
    const bool drawn = drawn_.count(name) > 0;
    EXPECT_NE(drawn, kNotDrawnYet.count(name) > 0)
        << (drawn ? "drawn now: take it off kNotDrawnYet" : "an atlas without art: draw it or list it");
  }
  for (const std::string& name : drawn_) EXPECT_TRUE(atlases_.count(name)) << name << ": its art reaches no atlas";
}

}  // namespace sprite_references
}  // namespace
