/*
 * Runs the layering check script under Python on tiny source trees and compares its exit code and
 * a piece of its output. A case lists source files with one include each, plus the lines of
 * upward_calls.txt, and gets a folder of its own.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/files.h"
#include "support/temp_dir.h"
#include "tools/run_tool.h"

namespace {

struct Source {
  std::string path;  // under src/
  std::string include;
};

TEST(LayeringCheck, HoldsHeadersAndTheEngineLayerDownAndListsEveryUpwardCall) {
  struct Case {
    const char* name;
    std::vector<Source> sources;
    std::string allowList;
    int exitCode;
    const char* says;  // part of the output
  };
  // The header case lists its own include and still expects 1, because a listing excuses source
  // files but not headers. The stale case has no sources at all, so its listed line matches
  // nothing.
  const std::vector<Case> cases = {
      {"downward and between peers", {{"screens/a.h", "foundation/b.h"}, {"level/a.h", "map/b.h"}}, "", 0, "fine"},
      {"the engine layer includes the game",
       {{"platform/a.cpp", "foundation/b.h"}},
       "",
       1,
       "src/platform/a.cpp:1: the engine layer includes foundation/b.h"},
      {"a header includes a higher folder",
       {{"foundation/a.h", "screens/b.h"}},
       "foundation/a.h -> screens/b.h : listed, yet headers never may\n",
       1,
       "a header of foundation/ includes screens/b.h from the higher folder screens/"},
      {"an unlisted upward call", {{"foundation/a.cpp", "level/b.h"}}, "", 1, "list it in upward_calls.txt"},
      {"a listed upward call",
       {{"foundation/a.cpp", "level/b.h"}},
       "foundation/a.cpp -> level/b.h : B::Go\n",
       0,
       "fine"},
      {"a line without its call",
       {{"foundation/a.cpp", "level/b.h"}},
       "foundation/a.cpp -> level/b.h :\n",
       1,
       "does not say the call it serves"},
      {"a stale line", {}, "foundation/a.cpp -> level/b.h : B::Go\n", 1, "is listed but no longer included"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing_support::TempDir dir;
    // The list file exists even when a case allows nothing, and its first line shows that comments
    // are skipped.
    dir.Write("src/upward_calls.txt", "# calls up\n" + c.allowList);
    // The include is the first line of the file, hence the ":1:" in an expected message.
    for (const Source& s : c.sources) dir.Write("src/" + s.path, "#include \"" + s.include + "\"\n");
    // Kept beside src, not in it, so the script does not scan its own output.
    const std::string output = (dir.path() / "output.txt").string();
    EXPECT_EQ(
        testing_support::RunTool(HOTEL_PYTHON, {HOTEL_LAYERING_CHECK, "--src", (dir.path() / "src").string()}, output),
        c.exitCode);
    const std::string said = testing_support::ReadFile(output);
    EXPECT_NE(said.find(c.says), std::string::npos) << said;
  }
}

}  // namespace
