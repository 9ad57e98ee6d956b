// The characters' skeletons: each character template's skeleton reads,
// draws parts, and keeps the animations the level plays with the durations
// the level's timing was made with (art must not change the game's pace).

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include "build/build_settings.h"
#include "platform/animation/skeleton_data.h"
#include "platform/json/json.h"

namespace {
// Named apart: the folder's tests are compiled as one unit.
namespace character_skeletons {

namespace fs = std::filesystem;

const fs::path kContent = fs::path(build_settings::kSourceDir) / "content";

using Durations = std::map<std::string, float>;

const Durations kGuest = {{"Idle", 1.2f},  {"Walk", 0.8f},  {"Wait", 1.5f},       {"Boil", 1.0f},
                          {"Angry", 1.0f}, {"Happy", 1.0f}, {"Face_smile", 0.8f}, {"Talk", 1.0f}};
const Durations kStaff = {
    {"Idle", 1.2f}, {"Run", 0.6f}, {"Job", 1.0f}, {"Hand_left_middle", 0.5f}, {"Hand_right_middle", 0.5f},
    {"Fail", 1.0f}, {"Win", 1.5f}, {"Lose", 1.5f}};

std::string Read(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// The skeleton resource the template's body names and its controller type.
struct Character {
  std::string controller, skeleton;
};

Character Describe(const json::Value& object) {
  Character c;
  for (const auto& component : object.value("components", json::Value::array())) {
    const std::string type = component.value("type", "");
    if (type == "SkeletonGraphic") c.skeleton = component["fields"].value("skeletonDataAsset", "");
    if (type.find("Controller") != std::string::npos) c.controller = type;
  }
  for (const auto& child : object.value("children", json::Value::array())) {
    Character inner = Describe(child);
    if (c.skeleton.empty()) c.skeleton = inner.skeleton;
    if (c.controller.empty()) c.controller = inner.controller;
  }
  return c;
}

TEST(CharacterSkeletonsTest, EveryCharacterDrawsPartsAndKeepsItsAnimationTimes) {
  int characters = 0;
  for (const auto& entry : fs::directory_iterator(kContent / "archives/GamePlayData/General/Character")) {
    const std::string name = entry.path().filename().string();
    SCOPED_TRACE(name);
    const Character c = Describe(json::Parse(Read(entry.path() / (name + ".json"))));
    ASSERT_FALSE(c.skeleton.empty());
    std::string error;
    auto data = engine::SkeletonData::Parse(Read(kContent / (c.skeleton + ".json")), &error);
    ASSERT_NE(data, nullptr) << c.skeleton << ": " << error;
    EXPECT_GE(data->parts.size(), 4u) << "a character is drawn from its parts";
    const Durations& expected = c.controller == "CustomerController" ? kGuest : kStaff;
    for (const auto& [animation, seconds] : expected) {
      const engine::AnimationData* a = data->FindAnimation(animation);
      ASSERT_NE(a, nullptr) << animation;
      EXPECT_FLOAT_EQ(a->duration, seconds) << animation;
      EXPECT_FALSE(a->bones.empty()) << animation << " moves no bone";
    }
    ++characters;
  }
  EXPECT_GE(characters, 6);  // four guest looks and the two staff members
}

// The animations the code plays on the other skeletons, with the durations
// the game's timing was made with.
const std::map<std::string, Durations> kOthers = {
    {"Skeletons/TutorialHand", {{"animation", 0.8f}}},
    {"Skeletons/Booster", {{"Idle", 1.2f}, {"Use", 0.8f}}},
    {"Skeletons/ThankYou",
     {{"Thank_Good_Job", 1.2f}, {"Thank_Nice", 1.0f}, {"Thank_Thank", 1.1f}, {"Thank_Yeah", 0.9f}}},
    {"Skeletons/UpgradeBox", {{"unbox", 3.0f}, {"unbox2", 1.0f}, {"idle", 1.5f}}},
};

// Every skeleton a template names, with the animations the templates start.
void CollectSkeletons(const json::Value& v, std::map<std::string, std::set<std::string>>& out) {
  if (v.is_object()) {
    if (v.contains("skeletonDataAsset") && v["skeletonDataAsset"].is_string()) {
      std::set<std::string>& started = out[v["skeletonDataAsset"].get<std::string>()];
      if (v.contains("startingAnimation") && v["startingAnimation"].is_string())
        started.insert(v["startingAnimation"].get<std::string>());
    }
    for (const auto& [key, child] : v.items()) CollectSkeletons(child, out);
  } else if (v.is_array()) {
    for (const auto& child : v) CollectSkeletons(child, out);
  }
}

// A skeleton without parts draws as a labelled box: every one a person can
// see is drawn from parts whose pictures exist, and moves in each animation.
TEST(CharacterSkeletonsTest, EverySkeletonTheGameShowsIsDrawnAndKeepsItsAnimationTimes) {
  std::map<std::string, std::set<std::string>> used;
  for (const auto& entry : fs::recursive_directory_iterator(kContent)) {
    const fs::path& path = entry.path();
    // The template samples show the format to engine tests only.
    if (path.extension() != ".json" || path.string().find("/Samples/") != std::string::npos) continue;
    const std::string text = Read(path);
    if (text.find("skeletonDataAsset") != std::string::npos) CollectSkeletons(json::Parse(text), used);
  }
  for (const auto& [name, unused] : kOthers) EXPECT_TRUE(used.count(name)) << name << " is no longer shown";
  for (const auto& [name, started] : used) {
    SCOPED_TRACE(name);
    std::string error;
    auto data = engine::SkeletonData::Parse(Read(kContent / (name + ".json")), &error);
    ASSERT_NE(data, nullptr) << error;
    EXPECT_FALSE(data->parts.empty()) << "drawn as a box";
    for (const engine::PartData& part : data->parts)
      EXPECT_TRUE(fs::exists(kContent / "art/atlases" / part.atlas / (part.sprite + ".svg")))
          << part.atlas << "/" << part.sprite << " is not drawn";
    for (const std::string& animation : started) EXPECT_NE(data->FindAnimation(animation), nullptr) << animation;
    for (const engine::AnimationData& a : data->animations) EXPECT_FALSE(a.bones.empty()) << a.name << " moves no bone";
    const auto pinned = kOthers.find(name);
    if (pinned == kOthers.end()) continue;
    for (const auto& [animation, seconds] : pinned->second) {
      const engine::AnimationData* a = data->FindAnimation(animation);
      ASSERT_NE(a, nullptr) << animation;
      EXPECT_FLOAT_EQ(a->duration, seconds) << animation;
    }
  }
}

}  // namespace character_skeletons
}  // namespace
