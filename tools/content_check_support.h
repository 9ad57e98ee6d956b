#pragma once

// What the content check shares between its parts: the problem report and
// what a hotel's floor gives the level data and upgrades to name.

#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "level/floor/food_infor.h"
#include "level/floor/room_infor.h"
#include "level/floor/step_define.h"
#include "platform/json/json.h"
#include "platform/json/ordered_map.h"
#include "platform/json/record.h"

namespace content_check {

namespace fs = std::filesystem;

// One item of a floor that has an upgrade configuration name.
struct FloorItem {
  std::optional<std::string> configName;
  std::optional<std::string> note;
  JSON_FIELDS_BEGIN(FloorItem)
  JSON_FIELD(configName)
  JSON_FIELD(note)
  JSON_FIELDS_END
};

// What the floor of a hotel gives the level data and upgrades to name.
struct FloorFacts {
  std::vector<FloorItem> items;
  std::vector<GamePlay::RoomInfor> rooms;
  std::vector<GamePlay::StepDefine> stepDefine;
  std::vector<GamePlay::FoodInfor> foods;
  json::OrderedMap<std::string, std::string> bonusPatience;  // step code -> configuration name
  std::set<std::string> carried;  // item codes the floor's items hand out (no step needs to offer them)
  JSON_FIELDS_BEGIN(FloorFacts)
  JSON_FIELD(items)
  JSON_FIELD(rooms)
  JSON_FIELD(stepDefine)
  JSON_FIELD(foods)
  JSON_FIELD(bonusPatience)
  JSON_FIELDS_END
};

class Check {
 public:
  explicit Check(fs::path content) : content_(std::move(content)) {}

  void Problem(const fs::path& file, const std::string& entry, const std::string& what) {
    std::cerr << fs::relative(file, content_.parent_path()).generic_string() << ": " << entry << ": " << what << "\n";
    ++problems_;
  }
  int problems() const { return problems_; }
  const fs::path& content() const { return content_; }

  // The record in the file, or nothing (a problem) when it is missing or does not read.
  template <class T>
  std::optional<T> Read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
      Problem(file, "file", "missing");
      return std::nullopt;
    }
    std::stringstream text;
    text << in.rdbuf();
    try {
      std::optional<T> value = json::FromText<T>(text.str());
      if (!value) Problem(file, "file", "holds null");
      return value;
    } catch (const std::exception& e) {
      Problem(file, "file", e.what());
      return std::nullopt;
    }
  }

  // The built-in copy of a hotel file when there is one, else the content server's.
  fs::path HotelFile(int hotel, const std::string& name) const {
    const std::string folder = "Hotel" + std::to_string(hotel);
    const fs::path builtIn = content_ / "GamePlayData/Hotel" / folder / name;
    if (fs::exists(builtIn)) return builtIn;
    return content_ / "downloads/hotels" / ("hotel" + std::to_string(hotel)) / folder / name;
  }
  // The hand-written rect list of a hotel's upgrade atlas, or the folder of
  // its art when the build draws it (one "<sprite>.svg" each).
  fs::path UpgradeAtlas(int hotel) const {
    const std::string n = std::to_string(hotel);
    const fs::path art = content_ / "art/atlases" / ("upgrade" + n);
    if (fs::is_directory(art)) return art;
    const fs::path builtIn =
        content_ / "archives/GamePlayData/Hotel" / ("Hotel" + n) / ("upgrade" + n) / ("upgrade" + n + ".json");
    if (fs::exists(builtIn)) return builtIn;
    return content_ / "downloads/hotels" / ("hotel" + n) / ("Hotel" + n) / ("upgrade" + n) / ("upgrade" + n + ".json");
  }
  // A drawn atlas: one SVG per sprite, named after it.
  fs::path DrawnAtlas(const std::string& atlas) const { return content_ / "art/atlases" / atlas; }

 private:
  fs::path content_;
  int problems_ = 0;
};

inline std::set<std::string> StepCodes(const FloorFacts& floor) {
  std::set<std::string> codes;
  for (const GamePlay::StepDefine& step : floor.stepDefine) codes.insert(step.subOrder.begin(), step.subOrder.end());
  return codes;
}

}  // namespace content_check
