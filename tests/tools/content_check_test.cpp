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

struct CheckRun {
  int exitCode = -1;
  std::string errors;
};

// The check on `content`, with what it wrote to its error stream.
CheckRun Check(const fs::path& content, const fs::path& errors) {
  std::vector<std::string> args = {HOTEL_CONTENT_CHECK_TOOL, content.string()};
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 2, errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  pid_t pid = 0;
  CheckRun run;
  if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0) {
    int status = 0;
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

class ContentCheckTool : public ::testing::Test {
 protected:
  ContentCheckTool() {
    const fs::path source = fs::path(build_settings::kSourceDir) / "content";
    for (const char* part : {"game_config", "GamePlayData", "downloads/hotels", "archives/GamePlayData"}) {
      fs::create_directories(content() / part);
      fs::copy(source / part, content() / part, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    }
  }
  fs::path content() const { return dir_.path() / "content"; }
  CheckRun CheckCopy() const { return Check(content(), dir_.path() / "errors.txt"); }
  // Rewrites one JSON file of the copy.
  void Edit(const std::string& relative, const std::function<void(json::Value&)>& change) const {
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

TEST_F(ContentCheckTool, TheAuthoredContentAgrees) {
  const CheckRun run = CheckCopy();
  EXPECT_EQ(run.exitCode, 0) << run.errors;
  EXPECT_EQ(run.errors, "");
}

TEST_F(ContentCheckTool, AnEntryNamingWhatDoesNotExistFailsWithItsFileAndEntry) {
  struct Case {
    const char* name;
    const char* file;
    std::function<void(json::Value&)> change;
    const char* expected;
  };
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
         for (auto& row : v["data"])
           if (row["configName"] == "lobby_sofa") row["configName"] = "jacuzzi";
       },
       "content/GamePlayData/Hotel/Hotel1/UpgradeConfig.json: jacuzzi: no floor item has this name"},
      {"a picture not in the atlas", "downloads/hotels/hotel2/Hotel2/UpgradeConfig.json",
       [](json::Value& v) { v["data"][0]["img"] = "missing-1"; },
       "content/downloads/hotels/hotel2/Hotel2/UpgradeConfig.json: checkin_counter level 1: img \"missing-1\""},
      {"a food of no floor", "game_config/table_achievement.json",
       [](json::Value& v) {
         for (auto& row : v)
           if (row["id"] == 101) row["triggerFood"] = json::Value::array({"pizza"});
       },
       "content/game_config/table_achievement.json: achievement 101: triggerFood \"pizza\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string original = [&] {
      std::ifstream in(content() / c.file);
      std::stringstream t;
      t << in.rdbuf();
      return t.str();
    }();
    Edit(c.file, c.change);
    const CheckRun run = CheckCopy();
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.errors.find(c.expected), std::string::npos) << run.errors;
    std::ofstream(content() / c.file) << original;
  }
}

}  // namespace
