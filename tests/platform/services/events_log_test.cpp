/*
 * Checks the log that services append their events to, one JSON object per line. The first test
 * fixes the device clock and the data path, then compares a line's exact text, so a change in key
 * order or time format shows up. The second makes every write fail and checks that the caller
 * notices nothing and the engine log gets a single line.
 */
#include "platform/services/events_log.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "platform/json/json.h"
#include "platform/resources/paths.h"
#include "support/engine_fixture.h"
#include "support/files.h"
#include "support/temp_dir.h"

namespace {

class EventsLogTest : public testing_support::EngineTest {};

TEST_F(EventsLogTest, AppendsOneObjectPerLineWithTimeAndServiceFirst) {
  testing_support::TempDir dir;
  // The path and the clock are set before the log is made, because this log is given no path and
  // falls back on the data folder.
  engine::Paths::SetPersistentDataPath(dir.path() / "data");  // not there yet: the log makes it
  // The final 10 is milliseconds, which the line must show padded as ".010Z".
  driver().wallClock().SetUtc(*engine::DateTime::FromParts(2024, 3, 5, 7, 8, 9, 10, engine::DateTimeKind::Utc));
  services::EventsLog log;
  log.Append("analytics", {{"kind", "event"}, {"name", "GameWin"}});
  log.Append("attribution", {{"kind", "start"}});

  auto lines = testing_support::ReadJsonLines(dir.path() / "data" / services::EventsLog::kFileName);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].dump(),
            R"({"time":"2024-03-05T07:08:09.010Z","service":"analytics","kind":"event","name":"GameWin"})");
  EXPECT_EQ(lines[1]["service"], "attribution");
}

TEST_F(EventsLogTest, AnUnwritableFileCostsOneLogLineNotAnError) {
  testing_support::TempDir dir;
  // A folder where the file should be: every write fails.
  std::filesystem::create_directories(dir.path() / "blocked");
  services::EventsLog log(dir.path() / "blocked");
  log.Append("analytics", {{"kind", "event"}});
  log.Append("analytics", {{"kind", "event"}});
  // The local variable named log hides the fixture's log(), so the engine log has to be reached
  // through this.
  EXPECT_EQ(this->log().Count("Events log cannot be written"), 1);
}

}  // namespace
