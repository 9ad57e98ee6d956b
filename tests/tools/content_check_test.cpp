// The build's content check over a copy of the authored content: the real
// content passes, and an entry naming what does not exist fails with its
// file and entry.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "build/build_settings.h"
#include "platform/json/json.h"
#include "support/temp_dir.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

// exitCode stays -1 when the tool cannot be started or is ended by a signal, so such a run matches
// neither the 0 nor the 1 the tests expect.
struct CheckRun {
  int exitCode = -1;
  std::string errors;
};

// The check on `content`, with what it wrote to its error stream.
CheckRun Check(const fs::path& content, const fs::path& errors) {
  // argv holds pointers into these strings, so args must stay alive and unchanged until the spawn
  // has been made.
  std::vector<std::string> args = {HOTEL_CONTENT_CHECK_TOOL, content.string()};
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // Descriptor 2 of the child goes to the file. O_TRUNC empties it on each run, so messages of an
  // earlier case cannot satisfy a later one.
  posix_spawn_file_actions_addopen(&actions, 2, errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  pid_t pid = 0;
  CheckRun run;
  if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0) {
    int status = 0;
    // The file is read only after the tool has ended, when its messages are complete.
    waitpid(pid, &status, 0);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  posix_spawn_file_actions_destroy(&actions);
  std::ifstream in(errors);
  std::stringstream text;
  text << in.rdbuf();
  run.errors = text.str();
  return run;
}

// Gives each test its own copy of the content in a temporary folder, so edits stay out of the
// source tree. A test changes the copy with Edit and runs the tool on it with CheckCopy.
class ContentCheckTool : public ::testing::Test {
 protected:
  ContentCheckTool() {
    const fs::path source = fs::path(build_settings::kSourceDir) / "content";
    // Only these folders are copied; a check that reads another one needs it added here. The
    // target folders are made first because fs::copy does not create missing parents.
    for (const char* part :
         {"game_config", "GamePlayData", "downloads/hotels", "archives/GamePlayData", "art/atlases"}) {
      fs::create_directories(content() / part);
      fs::copy(source / part, content() / part, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    }
  }
  fs::path content() const { return dir_.path() / "content"; }
  // The error file lies beside the content folder, not in it, so it does not become part of what
  // is checked.
  CheckRun CheckCopy() const { return Check(content(), dir_.path() / "errors.txt"); }
  // Rewrites one JSON file of the copy.
  void Edit(const std::string& relative, const std::function<void(json::Value&)>& change) const {
    // The whole text is in memory before the output stream truncates the same file. That stream is
    // a temporary, closed at the end of its statement, so the tool then finds the complete file.
    std::ifstream in(content() / relative);
    std::stringstream text;
    text << in.rdbuf();
    json::Value value = json::Parse(text.str());
    change(value);
    std::ofstream(content() / relative) << value.dump(2);
  }

 private:
  testing_support::TempDir dir_;
};

// Exit code 0 is not enough: the error stream must be empty too.
TEST_F(ContentCheckTool, TheAuthoredContentAgrees) {
  const CheckRun run = CheckCopy();
  EXPECT_EQ(run.exitCode, 0) << run.errors;
  EXPECT_EQ(run.errors, "");
}

// Each case breaks one entry, runs the check, looks for the expected message anywhere in the
// errors, and puts the file back.
TEST_F(ContentCheckTool, AnEntryNamingWhatDoesNotExistFailsWithItsFileAndEntry) {
  struct Case {
    const char* name;
    const char* file;
    std::function<void(json::Value&)> change;
    const char* expected;
  };
  // Each change starts from valid content and spoils one thing. Level 21 is a copy of the valid
  // level 20, so only its number is wrong, and one more position in orders[0] makes 5 where the
  // floor has 4.
  const Case cases[] = {
      {"a second goal", "GamePlayData/Hotel/Hotel1/DataFile.json", [](json::Value& v) { v["3"]["gold"] = 100; },
       "content/GamePlayData/Hotel/Hotel1/DataFile.json: level 3: not exactly one goal counter above 0"},
      {"a template past the floor", "GamePlayData/Hotel/Hotel1/DataFile.json",
       [](json::Value& v) { v["2"]["orders"][0].push_back(json::Value::array({1})); },
       "content/GamePlayData/Hotel/Hotel1/DataFile.json: level 2: orders[0]: 5 step positions, the floor has 4"},
      {"an unknown timing", "downloads/hotels/hotel2/Hotel2/DataFile.json",
       [](json::Value& v) { v["4"]["time_config"] = "lazy"; },
       "content/downloads/hotels/hotel2/Hotel2/DataFile.json: level file: level 4: time_config"},
      {"a level past the map table", "downloads/hotels/hotel3/Hotel3/DataFile.json",
       [](json::Value& v) { v["21"] = v["20"]; },
       "content/downloads/hotels/hotel3/Hotel3/DataFile.json: level 21: past the map table's total of 20"},
      {"an item no floor has", "GamePlayData/Hotel/Hotel1/UpgradeConfig.json",
       [](json::Value& v) {
         // The row is found by its name, so the case does not depend on the order of the table.
         for (auto& row : v["data"])
           if (row["configName"] == "lobby_sofa") row["configName"] = "jacuzzi";
       },
       "content/GamePlayData/Hotel/Hotel1/UpgradeConfig.json: jacuzzi: no floor item has this name"},
      {"a picture not in the atlas", "downloads/hotels/hotel2/Hotel2/UpgradeConfig.json",
       [](json::Value& v) { v["data"][0]["img"] = "missing-1"; },
       "content/downloads/hotels/hotel2/Hotel2/UpgradeConfig.json: checkin_counter level 1: img \"missing-1\""},
      {"a picture not drawn", "GamePlayData/Hotel/Hotel1/UpgradeConfig.json",
       [](json::Value& v) { v["data"][0]["img"] = "missing-1"; },
       "content/GamePlayData/Hotel/Hotel1/UpgradeConfig.json: checkin_desk level 1: img \"missing-1\" is not in "
       "upgrade1"},
      {"a food of no floor", "game_config/table_achievement.json",
       [](json::Value& v) {
         for (auto& row : v)
           if (row["id"] == 101) row["triggerFood"] = json::Value::array({"pizza"});
       },
       "content/game_config/table_achievement.json: achievement 101: triggerFood \"pizza\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Kept as text, not as parsed JSON, because Edit writes the file in its own layout and the
    // restore should bring back the authored one.
    const std::string original = [&] {
      std::ifstream in(content() / c.file);
      std::stringstream t;
      t << in.rdbuf();
      return t.str();
    }();
    Edit(c.file, c.change);
    const CheckRun run = CheckCopy();
    // EXPECT, not ASSERT: a failed case must still reach the restore below, and the remaining
    // cases still run.
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.errors.find(c.expected), std::string::npos) << run.errors;
    std::ofstream(content() / c.file) << original;
  }
}

// The components of that type in a template tree, by their fields.
void ForFields(json::Value& node, const std::string& type, const std::function<void(json::Value&)>& change) {
  // Walks the whole tree below the node and calls change for every component of the type, not just
  // the first. Nodes without components or children are passed over. The fields go by reference,
  // so the change lands in the tree that Edit writes back.
  if (node.contains("components"))
    for (json::Value& c : node["components"])
      if (c["type"] == type) change(c["fields"]);
  if (node.contains("children"))
    for (json::Value& child : node["children"]) ForFields(child, type, change);
}

// The fields of the component of that type on the object of that name.
void OnObject(json::Value& node, const std::string& name, const std::string& type,
              const std::function<void(json::Value&)>& change) {
  // At a matching name the search goes no deeper, but ForFields covers that object's whole
  // subtree, so components of the type on its descendants are changed as well. Other branches are
  // still searched for the same name.
  if (node.contains("name") && node["name"] == name) {
    ForFields(node, type, [&](json::Value& fields) { change(fields); });
    return;
  }
  if (node.contains("children"))
    for (json::Value& child : node["children"]) OnObject(child, name, type, change);
}

// The same cycle of edit, check and restore on the floor template of hotel 1. A change that finds
// no object or component leaves the template valid, so the expected exit code 1 fails the case and
// a renamed object does not go unnoticed.
TEST_F(ContentCheckTool, AFloorTemplateWithAGapInItsNetworkOrAPlaceOutsideItFailsNamingTheEntry) {
  const std::string floor = "archives/GamePlayData/Hotel/Hotel1/hotel1/hotel1.json";
  const std::string file = "content/" + floor + ": hotel 1 ";
  struct Case {
    const char* name;
    std::function<void(json::Value&)> change;
    std::string expected;
  };
  // Wraps a change so that it applies to the GamePlayConfig fields. The inner lambda captures
  // change by value because it is stored in a Case and outlives this call's parameter.
  auto config = [](const std::function<void(json::Value&)>& change) {
    return [change](json::Value& v) { ForFields(v, "GamePlayConfig", change); };
  };
  // The ids are chosen against this floor: 99 and 40 lie outside its range 1..18, and 0 is already
  // the id of point_door, so giving it to point_hall makes a duplicate.
  const Case cases[] = {
      {"a door that cannot be left",
       [](json::Value& v) {
         // The link to the door is listed on point_lobby. Rebuilding the list without p_door cuts
         // vertex 0 off from the rest, which the message reports as the points it cannot reach.
         OnObject(v, "point_lobby", "PointChecker", [](json::Value& f) {
           json::Value kept = json::Value::array();
           for (json::Value& ref : f["listPoint"])
             if (ref["ref"] != "p_door") kept.push_back(ref);
           f["listPoint"] = kept;
         });
       },
       file + "network main: vertex 0 (point_door) cannot reach 1 (point_lobby), 2 (point_checkin_entry)"},
      {"a point id used twice",
       [](json::Value& v) { OnObject(v, "point_hall", "PointChecker", [](json::Value& f) { f["pointId"] = 0; }); },
       file + "network main: point id 0 is used by vertices 0 (point_door) and 5 (point_hall)"},
      {"a queue slot outside the network", config([](json::Value& f) {
         for (json::Value& food : f["listFoodInfor"])
           if (food["nameCode"] == "checkout") food["listIdPostion"][0] = 99;
       }),
       file + "step checkout: position id 99 is outside network main (1..18)"},
      {"a room outside the network", config([](json::Value& f) { f["listRoom"][1]["roomPositionId"] = 40; }),
       file + "room room_2: position id 40 is outside network main (1..18)"},
      {"a room without its item", config([](json::Value& f) { f["listRoom"][2]["roomName"] = "room_9"; }),
       file + "room room_9: has no room item in the InteractItemManager"},
      {"a step code without a record", config([](json::Value& f) { f["stepDefine"][2]["subOrder"].push_back("tea"); }),
       file + "step code tea: has no step record"},
      {"a guest template that does not exist",
       [](json::Value& v) {
         ForFields(v, "CustomerManager", [](json::Value& f) { f["listCustomerName"].push_back("guest_9"); });
       },
       file + "guest template guest_9: has no character archive"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string original = [&] {
      std::ifstream in(content() / floor);
      std::stringstream t;
      t << in.rdbuf();
      return t.str();
    }();
    Edit(floor, c.change);
    const CheckRun run = CheckCopy();
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.errors.find(c.expected), std::string::npos) << run.errors;
    std::ofstream(content() / floor) << original;
  }
}

}  // namespace
