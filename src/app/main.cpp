/*
 * Turns the command line into one run of the game and an exit status. The options choose between
 * whole frames on a virtual clock, a number of seconds without a window, and a desktop window. The
 * preference store is opened on the data folder before the game is built, and a failure there
 * skips all three runs. Once the engine's scope has ended, the driver, the preferences and the log
 * sink are released in that order. Status 2 stands for rejected options and 1 for a failed start.
 */
#include <cstdio>
#include <exception>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/app_options.h"
#include "app/game_app.h"
#include "app/window_run.h"
#include "platform/core/log.h"
#include "platform/engine/clock.h"
#include "platform/engine/engine.h"
#include "platform/engine/headless_driver.h"
#include "platform/engine/random.h"
#include "platform/preferences/preferences.h"
#include "platform/preferences/sqlite_preference_store.h"
#include "platform/resources/paths.h"

int main(int argc, char** argv) {
  std::string error;
  std::optional<app::AppOptions> options =
      app::ParseAppOptions(std::vector<std::string>(argv + 1, argv + argc), &error);
  if (!options) {
    std::fprintf(stderr, "hotel: %s\n\n%s", error.c_str(), app::UsageText().c_str());
    return 2;
  }
  if (options->help) {
    std::fputs(app::UsageText().c_str(), stdout);
    return 0;
  }
  // Must come before the first PersistentDataPath() call below, or the store would open in the
  // default folder.
  if (options->dataDir) engine::Paths::SetPersistentDataPath(*options->dataDir);

  // A run of whole frames goes on a virtual clock (with the date of the
  // device), so the same inputs and seed give the same frames.
  std::unique_ptr<engine::HeadlessDriver> driver;
  if (options->headlessFrames) {
    driver = std::make_unique<engine::HeadlessDriver>();
    const engine::SystemWallClock device;
    const engine::DateTime now = device.UtcNow();
    driver->wallClock().SetOffset(device.UtcOffset(now));
    driver->wallClock().SetUtc(now);
  }
  engine::Log::SetConsoleEnabled(false);
  std::function<double()> gameTime;
  // Captures the clock, not the driver, because the sink stays registered until after
  // driver.reset().
  if (driver) gameTime = [clock = driver->sharedClock()] { return clock->Now(); };
  const int sink = engine::Log::AddTimedConsoleSink(1, 2, gameTime);
  int status = 0;
  {
    // Just one engine exists: with a driver, `steady` stays null and `game` refers to the driver's
    // engine, so the driver has to outlive this block.
    std::unique_ptr<engine::Engine> steady = driver ? nullptr : std::make_unique<engine::Engine>();
    engine::Engine& game = driver ? driver->engine() : *steady;
    if (options->seed) {
      engine::Random::InitState(*options->seed);
      engine::LookRandom::InitState(*options->seed);
    }
    try {
      std::filesystem::create_directories(engine::Paths::PersistentDataPath());
      engine::Preferences::Use(engine::SqlitePreferenceStore::Open(engine::Paths::PersistentDataPath()));
    } catch (const engine::PreferenceStoreInUse&) {
      std::fprintf(stderr, "hotel: the data folder %s is in use by another running game; close it first\n",
                   engine::Paths::PersistentDataPath().c_str());
      status = 1;
    } catch (const std::exception& e) {
      std::fprintf(stderr, "hotel: the data folder %s cannot hold the saved progress: %s\n",
                   engine::Paths::PersistentDataPath().c_str(), e.what());
      status = 1;
    }
    // When both headless options are given, the frame count wins.
    if (status == 0 && driver) {
      app::BuildGame(game);
      app::RunHeadlessFrames(*driver, *options->headlessFrames);
    } else if (status == 0 && options->headlessSeconds) {
      app::BuildGame(game);
      app::RunHeadless(game, *options->headlessSeconds);
    } else if (status == 0 && !app::RunInWindow(game, &error)) {
      std::fprintf(stderr, "hotel: %s\n(--headless SECONDS runs the game without a window)\n", error.c_str());
      status = 1;
    }
  }
  driver.reset();
  engine::Preferences::Close();
  engine::Log::RemoveSink(sink);
  return status;
}
