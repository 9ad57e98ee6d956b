// The build's consistency check of the hotels' content: every level file,
// upgrade configuration and table entry that names something must name what
// exists. Run over the readable sources of content/; every problem is one
// line "<file>: <entry>: <problem>" and the check exits 1, failing the build.
//
// What a floor contributes (its step positions, rooms, step records and
// item names) is read from the hotel's floor template, which is checked on
// its own as well (floor_check.h); a hotel without one is a problem.

#include <algorithm>
#include <climits>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "floor_check.h"
#include "foundation/tables/general_data.h"
#include "foundation/tables/table_achievement.h"
#include "foundation/tables/table_map.h"
#include "foundation/tables/table_replay.h"
#include "foundation/tables/table_second_chance.h"
#include "level/data/game_previous_state.h"
#include "level/data/level_data.h"
#include "level/data/level_data_check.h"
#include "level/floor/food_infor.h"
#include "level/floor/room_infor.h"
#include "level/floor/step_define.h"
#include "map/upgrade/upgrade_config.h"
#include "map/upgrade/upgrade_config_check.h"
#include "platform/engine/headless_driver.h"
#include "platform/json/json.h"
#include "platform/json/ordered_map.h"
#include "platform/json/record.h"

namespace {

using namespace content_check;
using GamePlay::LevelData;

// Declares just the sprite names, since the rectangles play no part in these checks.
struct AtlasFile {
  struct Sprite {
    std::string name;
    JSON_FIELDS_BEGIN(Sprite)
    JSON_FIELD(name)
    JSON_FIELDS_END
  };
  std::vector<Sprite> sprites;
  JSON_FIELDS_BEGIN(AtlasFile)
  JSON_FIELD(sprites)
  JSON_FIELDS_END
};

// The floor's own names agree with each other.
void CheckFloor(Check& c, const fs::path& file, int hotel, const FloorFacts& floor) {
  const std::string where = "hotel " + std::to_string(hotel);
  // The codes a step position offers are what the checks below measure the floor's other names
  // against. With no step positions this set is empty, so rooms and bonusPatience entries are
  // reported as well.
  const std::set<std::string> codes = StepCodes(floor);
  if (floor.stepDefine.empty()) c.Problem(file, where, "no step positions");
  // A room without a code is a problem too; testing for it first keeps the dereference valid.
  for (const GamePlay::RoomInfor& room : floor.rooms)
    if (!room.nameCodeOrder || !codes.count(*room.nameCodeOrder))
      c.Problem(file, where + " room " + room.roomName.value_or("?"), "its step code is no sub-order of the floor");
  // Unlike a room, a food may also be covered by an item the staff carry, which no step position
  // has to offer.
  for (const GamePlay::FoodInfor& food : floor.foods)
    if (!food.nameCode || (!codes.count(*food.nameCode) && !floor.carried.count(*food.nameCode)))
      c.Problem(file, where + " food " + food.nameCode.value_or("?"), "no step position offers it");
  for (const auto& [code, name] : floor.bonusPatience)
    if (!codes.count(code)) c.Problem(file, where + " bonusPatience " + code, "no such step code");
}

// The level file of a hotel: bounds, one goal each, levels 1..total, templates fitting the floor.
void CheckLevels(Check& c, int hotel, const MapData& row, const GeneralData& general, const FloorFacts& floor) {
  const fs::path file = c.HotelFile(hotel, "DataFile.json");
  std::optional<std::map<int, LevelData>> levels = c.Read<std::map<int, LevelData>>(file);
  // Read has already reported why the file could not be used, so a second message would only
  // repeat it.
  if (!levels) return;
  for (const std::string& p : GamePlay::CheckLevelFile(*levels, general)) c.Problem(file, "level file", p);
  // Together with the test in the next loop this makes the level numbers match the map table in
  // both directions. With a total of 3 and levels 1, 2 and 4 in the file, level 3 is reported as
  // missing and level 4 as past the total.
  for (int n = 1; n <= row.total_level; ++n)
    if (!levels->count(n))
      c.Problem(file, "level " + std::to_string(n),
                "missing (the map table gives " + std::to_string(row.total_level) + " levels)");
  for (const auto& [n, level] : *levels) {
    const std::string entry = "level " + std::to_string(n);
    if (n > row.total_level) c.Problem(file, entry, "past the map table's total of " + std::to_string(row.total_level));
    for (const std::string& p : GamePlay::CheckLevelAuthoring(level)) c.Problem(file, entry, p);
    // Order templates are measured against this hotel's own step positions, so the same level may
    // fit one floor and not another.
    for (const std::string& p : GamePlay::CheckOrderTemplates(level, floor.stepDefine)) c.Problem(file, entry, p);
  }
}

// The sprite names of an atlas: its rect list, or the pictures of its art folder.
std::optional<std::set<std::string>> SpriteNames(Check& c, const fs::path& atlas) {
  std::set<std::string> names;
  // A drawn atlas has no rect list, so its names come from the files: bed.svg gives the sprite
  // "bed". Files with other extensions are passed over.
  if (fs::is_directory(atlas)) {
    for (const auto& entry : fs::directory_iterator(atlas))
      if (entry.path().extension() == ".svg") names.insert(entry.path().stem().string());
    return names;
  }
  std::optional<AtlasFile> file = c.Read<AtlasFile>(atlas);
  // Nothing is not the same as an empty set: the caller skips its picture check for an unreadable
  // atlas, where an empty set would make it report each row's picture.
  if (!file) return std::nullopt;
  for (const AtlasFile::Sprite& s : file->sprites) names.insert(s.name);
  return names;
}

// The upgrade configuration of a hotel against its floor and its upgrade atlas.
std::optional<UpgradeConfig> CheckUpgrades(Check& c, int hotel, const FloorFacts& floor) {
  const fs::path file = c.HotelFile(hotel, "UpgradeConfig.json");
  std::optional<UpgradeConfig> config = c.Read<UpgradeConfig>(file);
  if (!config) return std::nullopt;
  for (const std::string& p : CheckUpgradeConfig(*config)) c.Problem(file, "configuration", p);
  for (const std::string& p : CheckUpgradeAuthoring(*config)) c.Problem(file, "configuration", p);
  if (config->exchangeRate <= 0) c.Problem(file, "exchangeRate", "must be above 0");

  // Two collections because hidden rows count differently: a row with hide 1 still makes its name
  // known, but takes no part in the highest level per name.
  std::set<std::string> names, floorNames;
  std::map<std::string, int> levels;
  for (const UpgradeData& r : config->data) {
    names.insert(r.ConfigName());
    // A new name starts at 0 in the map, so rows of level 1, 2 and 3 leave 3 here.
    if (r.hide != 1) levels[r.ConfigName()] = std::max(levels[r.ConfigName()], r.level);
    if (r.timeDelivery < 0 || r.timeDelivery > 600)
      c.Problem(file, r.ConfigName() + " level " + std::to_string(r.level), "timeDelivery outside 0..600 s");
  }
  // A name whose rows are all hidden is not in this map and so is not held to the range.
  for (const auto& [name, highest] : levels)
    if (highest < 3 || highest > 5) c.Problem(file, name, "has " + std::to_string(highest) + " levels, not 3 to 5");
  for (const FloorItem& item : floor.items) floorNames.insert(item.configName.value_or(""));
  // A room without a name goes in as an empty string, so it is still looked up among the upgrade
  // rows instead of being dropped.
  for (const GamePlay::RoomInfor& room : floor.rooms) floorNames.insert(room.roomName.value_or(""));
  // Takes the user of a name as well as the name, so that the message points to the place on the
  // floor that has to change.
  auto needs = [&](const std::string& name, const std::string& who) {
    if (!names.count(name)) c.Problem(file, who, "names \"" + name + "\", which has no upgrade row");
  };
  for (const std::string& name : floorNames) needs(name, "floor item " + name);
  for (const GamePlay::FoodInfor& food : floor.foods) {
    for (const std::string& name : food.priceFoodByUpgrade) needs(name, "food " + food.nameCode.value_or("?"));
    for (const std::string& name : food.loadFoodByUpgrade) needs(name, "food " + food.nameCode.value_or("?"));
  }
  for (const auto& [code, name] : floor.bonusPatience) needs(name, "bonusPatience " + code);
  // The opposite direction: an upgrade row must belong to an item or a room. A name used only by a
  // food or a bonusPatience entry is not in floorNames and is reported here.
  for (const std::string& name : names)
    if (!floorNames.count(name)) c.Problem(file, name, "no floor item has this name");

  const fs::path atlasFile = c.UpgradeAtlas(hotel);
  if (std::optional<std::set<std::string>> sprites = SpriteNames(c, atlasFile)) {
    // Hidden rows are included, so they need a picture in the atlas too.
    for (const UpgradeData& r : config->data)
      if (!r.img || !sprites->count(*r.img))
        c.Problem(file, r.ConfigName() + " level " + std::to_string(r.level),
                  "img \"" + r.img.value_or("") + "\" is not in " + atlasFile.filename().string());
  }
  // Returned even when problems were reported, so that the achievements can still be checked
  // against it.
  return config;
}

// Table entries that name what a hotel's floor and upgrades hold.
void CheckTables(Check& c, int hotel, const FloorFacts& floor, const std::optional<UpgradeConfig>& config,
                 const std::vector<AchievementData>& achievements) {
  const fs::path file = c.content() / "game_config/table_achievement.json";
  const std::set<std::string> codes = StepCodes(floor);
  // Highest visible level per upgrade id. Hidden rows are left out, so they cannot help an
  // achievement to its goal.
  std::map<int, int> highestOf;
  if (config)
    for (const UpgradeData& r : config->data)
      if (r.hide != 1) highestOf[r.id] = std::max(highestOf[r.id], r.level);
  for (const AchievementData& a : achievements) {
    // The table covers all hotels while this runs once per hotel, so an entry is checked when its
    // own hotel has its turn.
    if (a.hotelId != hotel) continue;
    const std::string entry = "achievement " + std::to_string(a.id);
    if (a.type == AchievementType::CountFood)
      for (const std::string& food : a.triggerFood)
        if (!codes.count(food)) c.Problem(file, entry, "triggerFood \"" + food + "\" is no step code of the floor");
    if (a.type == AchievementType::CountUpgrade && config && !a.goals.empty()) {
      // The hardest goal decides, and the test for empty goals above keeps this dereference valid.
      // With goals 1 and 3 and maxItemUpgrade 4, items that reach levels 3, 3, 2 and 5 give three
      // that get to level 3, one too few, which is a problem.
      const int top = *std::max_element(a.goals.begin(), a.goals.end());
      const int reaching = static_cast<int>(
          std::count_if(highestOf.begin(), highestOf.end(), [top](const auto& item) { return item.second >= top; }));
      if (reaching < a.maxItemUpgrade)
        c.Problem(file, entry,
                  std::to_string(a.maxItemUpgrade) + " items must reach level " + std::to_string(top) +
                      ", the configuration has " + std::to_string(reaching));
    }
  }
}

void CheckReplay(Check& c, const std::vector<MapData>& hotels, const std::vector<ReplayLevelData>& rows) {
  const fs::path file = c.content() / "game_config/table_replay.json";
  for (const MapData& hotel : hotels) {
    // Hotel 1 has row 0 to itself and the other hotels share row 1, so row 1 must suit the level
    // totals of all of them.
    const size_t index = hotel.hotel_id == 1 ? 0 : 1;
    const std::string entry = "row " + std::to_string(index) + " for hotel " + std::to_string(hotel.hotel_id);
    if (index >= rows.size()) {
      c.Problem(file, entry, "missing");
      continue;
    }
    const ReplayLevelData& row = rows[index];
    if (row.startLevelData < 1 || row.startLevelData > hotel.total_level)
      c.Problem(file, entry,
                "startLevelData " + std::to_string(row.startLevelData) + " is outside 1.." +
                    std::to_string(hotel.total_level));
    // The first level not yet covered, beginning after the hotel's last normal one. It is wider
    // than int because a stage may end at INT_MAX, and one more than that would overflow.
    long long next = static_cast<long long>(hotel.total_level) + 1;
    for (const StageReplayData& stage : row.stageData) {
      // Stages are taken in table order, so they must be sorted by levelFrom. With 20 normal
      // levels, a stage 21..30 moves next to 31, and a following stage from 35 is reported as
      // leaving level 31 uncovered.
      if (stage.levelFrom > next) c.Problem(file, entry, "no stage covers level " + std::to_string(next));
      // The maximum keeps a stage that lies inside an earlier one from moving the mark back.
      next = std::max(next, static_cast<long long>(stage.levelTo) + 1);
    }
    // Replay has no last level, so the stages must run up to INT_MAX; next is then one above it
    // and the test stays quiet.
    if (next <= INT_MAX) c.Problem(file, entry, "levels from " + std::to_string(next) + " on have no stage");
  }
}

void CheckSecondChance(Check& c, const SecondChanceConfig& config) {
  const fs::path file = c.content() / "game_config/table_second_chance.json";
  for (const ModelSecondChancePack& pack : config.dataPacks) {
    const std::string entry = "pack " + std::to_string(pack.packId);
    if (pack.rewardDatas.empty()) c.Problem(file, entry, "no reward entry");
    // A reason passes when its number lies between the two named states, so the states for losing
    // must stay together in the enum. A value added between them is accepted here without further
    // change.
    for (int reason : pack.reasonLoses)
      if (reason < static_cast<int>(GamePlay::GamePreviousState::MissKey) ||
          reason > static_cast<int>(GamePlay::GamePreviousState::NotEnoughMatchKey))
        c.Problem(file, entry, "reason " + std::to_string(reason) + " is no way to lose a level");
  }
}

}  // namespace

// Exits with 0 when the content agrees, 1 when problems were found and 2 when it was called
// wrongly.
int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: hotel_content_check <content folder>\n";
    return 2;
  }
  Check c{fs::path(argv[1])};
  const fs::path tables = c.content() / "game_config";
  // The tables are read before any is used, so one run reports all that are missing or unreadable.
  // Each check below runs only if the tables it needs were read.
  auto hotels = c.Read<std::vector<MapData>>(tables / "table_map.json");
  auto replay = c.Read<std::vector<ReplayLevelData>>(tables / "table_replay.json");
  auto achievements = c.Read<std::vector<AchievementData>>(tables / "table_achievement.json");
  auto secondChance = c.Read<SecondChanceConfig>(tables / "table_second_chance.json");
  auto general = c.Read<GeneralData>(c.content() / "GamePlayData/General/GeneralData.json");
  // Floor templates are checked as the game builds them, in an engine of their own.
  engine::HeadlessDriver engine;
  if (hotels && general) {
    for (const MapData& row : *hotels) {
      const int hotel = row.hotel_id;
      std::optional<fs::path> floorFile = FloorTemplateFile(c, hotel);
      if (!floorFile) {
        c.Problem(tables / "table_map.json", "hotel " + std::to_string(hotel), "has no floor template");
        continue;
      }
      std::optional<FloorFacts> floor = CheckFloorTemplate(c, *floorFile, hotel);
      // Levels, upgrades and achievements are all measured against the floor, so without its facts
      // this hotel's other checks are skipped and the next hotel follows.
      if (!floor) continue;
      CheckFloor(c, *floorFile, hotel, *floor);
      CheckLevels(c, hotel, row, *general, *floor);
      std::optional<UpgradeConfig> config = CheckUpgrades(c, hotel, *floor);
      if (achievements) CheckTables(c, hotel, *floor, config, *achievements);
    }
    // Runs once after the loop because it goes through the hotels itself, and it needs no floor.
    if (replay) CheckReplay(c, *hotels, *replay);
  }
  if (secondChance) CheckSecondChance(c, *secondChance);
  if (c.problems() > 0) {
    std::cerr << "content check: " << c.problems() << " problem(s)\n";
    return 1;
  }
  return 0;
}
