// The build's check that no picture is missing: every sprite that a
// template, a skeleton, a table, an upgrade row or a floor of content/
// names exists in its atlas, and the atlases drawn from art give it a
// picture, not a placeholder.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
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
const std::set<std::string> kNotDrawnYet = {};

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

// The levels each upgrade configuration of a hotel has; a name without rows
// counts as level 1, as the floor reads it.
using Levels = std::map<std::string, std::set<int>>;

std::set<int> LevelsOf(const Levels& levels, const std::string& config) {
  auto it = levels.find(config);
  return it == levels.end() ? std::set<int>{1} : it->second;
}

// Every name + "-level" + ... that a picture can take, one suffix per config.
std::vector<std::string> Suffixed(const std::string& name, const std::vector<std::string>& configs,
                                  const Levels& levels) {
  std::vector<std::string> names{name};
  for (const std::string& config : configs) {
    std::vector<std::string> longer;
    for (const std::string& n : names)
      for (int level : LevelsOf(levels, config)) longer.push_back(n + "-" + std::to_string(level));
    names = std::move(longer);
  }
  return names;
}

// The object and component ids of a template and the names of the objects
// they are or belong to.
void ObjectsById(const json::Value& object, std::map<std::string, std::string>& out) {
  if (object.contains("id")) out[object["id"].get<std::string>()] = object.value("name", "");
  for (const auto& c : object.value("components", json::Value::array()))
    if (c.contains("id")) out[c["id"].get<std::string>()] = object.value("name", "");
  for (const auto& child : object.value("children", json::Value::array())) ObjectsById(child, out);
}

void EachComponent(const json::Value& object, const std::function<void(const json::Value&)>& visit) {
  for (const auto& c : object.value("components", json::Value::array())) visit(c);
  for (const auto& child : object.value("children", json::Value::array())) EachComponent(child, visit);
}

// Names a hotel's upgrade rows, its floor and its map background build at
// run time: the rows' pictures, the items re-skinned by their upgrade
// levels, and the orders' pictures, from the hotel atlas or its upgrade
// atlas.
void FloorReferences(const fs::path& upgradeConfig, int hotel, std::vector<Reference>& out) {
  const std::string atlas = "atlas" + std::to_string(hotel), upgrade = "upgrade" + std::to_string(hotel);
  const std::string where = fs::relative(upgradeConfig, kContent).generic_string();
  Levels levels;
  const json::Value rows = json::Parse(Read(upgradeConfig));
  for (const auto& row : rows["data"]) {
    levels[row["configName"].get<std::string>()].insert(row["level"].get<int>());
    out.push_back({upgrade, row["img"].get<std::string>(), where});
  }
  const std::string floorName = "hotel" + std::to_string(hotel);
  const fs::path hotelFolder = "Hotel" + std::to_string(hotel);
  const std::string mapName = "map_bg_" + std::to_string(hotel);
  for (const fs::path& floor :
       {kContent / "archives/GamePlayData/Hotel" / hotelFolder / floorName / (floorName + ".json"),
        upgradeConfig.parent_path() / floorName / (floorName + ".json"),
        kContent / "archives/Bundles/MapBg" / (mapName + ".bundle") / (mapName + ".json"),
        upgradeConfig.parent_path() / (mapName + ".bundle") / (mapName + ".json")}) {
    if (!fs::exists(floor)) continue;
    const json::Value root = json::Parse(Read(floor));
    const std::string at = fs::relative(floor, kContent).generic_string();
    std::map<std::string, std::string> objects;
    ObjectsById(root, objects);
    EachComponent(root, [&](const json::Value& c) {
      const json::Value fields = c.value("fields", json::Value::object());
      const bool reskinned = c["type"] == "ResourceFile" || c["type"] == "ResourceItemMap";
      if (reskinned && fields.contains("upgradeByConfigName")) {
        std::vector<json::Value> images;
        if (fields.contains("imgItem")) images.push_back(fields["imgItem"]);
        for (const auto& ref : fields.value("listImgItem", json::Value::array())) images.push_back(ref);
        // A map item shown only until its item unlocks (a scaffold) is seen at level 1 only.
        const std::string config = fields["upgradeByConfigName"].get<std::string>();
        const Levels seen = fields.value("invert", false) ? Levels{{config, {1}}} : levels;
        for (const auto& ref : images)
          for (const std::string& name : Suffixed(objects[ref["ref"].get<std::string>()], {config}, seen))
            out.push_back({fields.value("loadFromAtlas", true) ? atlas : upgrade, name, at});
      }
      if (c["type"] == "GamePlayConfig")
        for (const auto& food : fields.value("listFoodInfor", json::Value::array())) {
          if (food.value("foodImage", "").empty()) continue;
          for (const std::string& name : Suffixed(food["foodImage"].get<std::string>(),
                                                  food.value("loadFoodByUpgrade", std::vector<std::string>{}), levels))
            out.push_back({food.value("loadFromAtlas", false) ? atlas : upgrade, name, at});
        }
    });
  }
}

// Names the game's code gives the level's own atlas ("general"): the
// literals it asks for (the staff's bubble icons) and those the icon
// functions of the same files return (a lost level's reasons, a goal's icon).
void CodeReferences(std::vector<Reference>& out) {
  static const std::regex asked(R"re((?:ShowCommon|GetSpriteCommon)\("([\w-]+)"\))re");
  static const std::regex iconFunction(R"re((?:const char\*|std::string) \w*Icon\w*\([^)]*\) \{([^]*?)\n\})re");
  static const std::regex returned(R"re(return "([\w-]+)";)re");
  const fs::path src = fs::path(build_settings::kSourceDir) / "src";
  for (const auto& entry : fs::recursive_directory_iterator(src)) {
    if (!entry.is_regular_file() || entry.path().extension() != ".cpp") continue;
    const std::string text = Read(entry.path());
    const std::string where = fs::relative(entry.path(), src).generic_string();
    for (std::sregex_iterator m(text.begin(), text.end(), asked), end; m != end; ++m)
      out.push_back({"general", (*m)[1], where});
    // Icon functions of the files that hand their names to that atlas.
    if (text.find("GetSpriteCommon(") == std::string::npos) continue;
    for (std::sregex_iterator f(text.begin(), text.end(), iconFunction), end; f != end; ++f) {
      const std::string body = (*f)[1];
      for (std::sregex_iterator m(body.begin(), body.end(), returned); m != end; ++m)
        out.push_back({"general", (*m)[1], where});
    }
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
      if (entry.path().filename() == "UpgradeConfig.json") {
        const std::string folder = entry.path().parent_path().filename().string();  // "HotelN"
        FloorReferences(entry.path(), std::stoi(folder.substr(5)), out);
      }
    }
    CodeReferences(out);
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
  const std::vector<Reference> references = References();
  for (const Reference& r : references) {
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
