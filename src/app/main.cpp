#include <cstdio>
#include <exception>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/app_options.h"
#include "app/game_app.h"
#include "app/window_run.h"
#include "platform/core/log.h"
#include "platform/engine/engine.h"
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
  if (options->dataDir) engine::Paths::SetPersistentDataPath(*options->dataDir);

  engine::Log::SetConsoleEnabled(false);
  const int sink = engine::Log::AddTimedConsoleSink();
  int status = 0;
  {
    engine::Engine game;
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
    if (status == 0 && options->headlessSeconds) {
      app::BuildGame(game);
      app::RunHeadless(game, *options->headlessSeconds);
    } else if (status == 0 && !app::RunInWindow(game, &error)) {
      std::fprintf(stderr, "hotel: %s\n(--headless SECONDS runs the game without a window)\n", error.c_str());
      status = 1;
    }
  }
  engine::Preferences::Close();
  engine::Log::RemoveSink(sink);
  return status;
}
