// The first level as the window shows it: the start-up of a new player to
// the level in play on the virtual clock, and one frame of the busy level
// drawn by the software renderer at the phone's full size.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "app/game_app.h"
#include "level/characters/customer_controller.h"
#include "platform/core/log.h"
#include "platform/engine/headless_driver.h"
#include "platform/engine/random.h"
#include "platform/preferences/memory_preference_store.h"
#include "platform/preferences/preferences.h"
#include "platform/resources/paths.h"
#include "platform/sdl/offscreen_frame.h"
#include "platform/sdl/sdl_runtime.h"
#include "platform/services/fake_services.h"
#include "platform/ui/draw_list.h"

namespace {

namespace fs = std::filesystem;

// A new player's run, offline, in a data folder of its own: the start
// screen leads straight into the first level. `loadSeconds` is the wall
// time of the frames from the level scene's request to its being active.
class LevelRun {
 public:
  LevelRun() : data_(fs::temp_directory_path() / ("hotel-bench-level-" + std::to_string(::getpid()))) {
    engine::Log::SetConsoleEnabled(false);
    fs::create_directories(data_);
    engine::Paths::SetPersistentDataPath(data_);
    driver_.emplace();
    engine::Preferences::Use(std::make_unique<engine::MemoryPreferenceStore>());
    services::FakeServices fakes = services::InstallFakeServices();
    fakes.reachability->reachability = services::NetworkReachability::NotReachable;
    engine::Random::InitState(12);
    engine::LookRandom::InitState(12);
    app::BuildGame(driver_->engine());
    using Clock = std::chrono::steady_clock;
    std::optional<Clock::time_point> asked;
    const int sink = engine::Log::AddSink([&](engine::LogLevel, std::string_view line) {
      if (!asked && line.find("LoadScene GamePlay") != std::string_view::npos) asked = Clock::now();
    });
    reached_ = driver_->RunUntil([&] { return driver_->engine().activeSceneName() == "GamePlay"; }, 20);
    engine::Log::RemoveSink(sink);
    if (asked) loadSeconds_ = std::chrono::duration<double>(Clock::now() - *asked).count();
  }
  ~LevelRun() {
    driver_.reset();
    engine::Preferences::Close();
    std::error_code ignored;
    fs::remove_all(data_, ignored);
  }

  bool reached() const { return reached_; }
  double loadSeconds() const { return loadSeconds_; }
  engine::HeadlessDriver& driver() { return *driver_; }

 private:
  fs::path data_;
  std::optional<engine::HeadlessDriver> driver_;
  bool reached_ = false;
  double loadSeconds_ = 0;
};

// From nothing to the first level's scene on the virtual clock: the work of
// the frames (tables, archives, atlases decoded, the floor and its people
// built), not the loading bar's waits.
void BM_StartUpToLevel(benchmark::State& state) {
  for (auto _ : state) {
    LevelRun run;
    if (!run.reached()) return state.SkipWithError("the level scene was not reached");
  }
}
BENCHMARK(BM_StartUpToLevel)->Unit(benchmark::kMillisecond)->Iterations(5);

// One frame of the level in play, guests queueing with their bubbles and the
// staff on the floor, built into a draw list and drawn by the software
// renderer at 1080 x 1920.
void BM_BusyLevelFrameBuildAndDraw(benchmark::State& state) {
  engine::sdl::SdlRuntime runtime(engine::sdl::SdlRuntime::Options{false, ""});
  LevelRun run;
  if (!run.reached()) return state.SkipWithError("the level scene was not reached");
  run.driver().RunFor(25);  // the goal banner gone, guests on the floor
  engine::Engine& engine = run.driver().engine();
  const int width = static_cast<int>(state.range(0));
  engine::sdl::OffscreenFrame frame(width, width * 16 / 9);
  frame.RenderCurrentEngine();  // textures and labels made once, as in a running game
  size_t items = 0;
  for (auto _ : state) {
    auto list = engine::DrawList::Build();
    items = list.size();
    frame.Render(list, engine.screenWidth(), engine.screenHeight());
  }
  state.counters["items"] = static_cast<double>(items);
  state.counters["guests"] =
      static_cast<double>(engine::FindObjectsOfType<GamePlay::CustomerController>().size());
  state.counters["level_load_s"] = run.loadSeconds();
}
BENCHMARK(BM_BusyLevelFrameBuildAndDraw)->Arg(540)->Arg(1080)->Unit(benchmark::kMillisecond);

}  // namespace
