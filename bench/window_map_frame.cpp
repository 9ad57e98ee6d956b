#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "app/game_app.h"
#include "foundation/data/data_manager.h"
#include "foundation/json/json_utils.h"
#include "foundation/tables/model_download.h"
#include "platform/core/log.h"
#include "platform/engine/headless_driver.h"
#include "platform/engine/random.h"
#include "platform/engine/time.h"
#include "platform/preferences/memory_preference_store.h"
#include "platform/preferences/preferences.h"
#include "platform/resources/paths.h"
#include "platform/sdl/game_window.h"
#include "platform/sdl/offscreen_frame.h"
#include "platform/sdl/sdl_runtime.h"
#include "platform/services/fake_services.h"
#include "platform/ui/draw_list.h"
#include "screens/downloads/download_define.h"

namespace {

namespace fs = std::filesystem;

// The real game on the virtual clock, run through the start-up of a
// returning player (offline, content list up to date) to the map scene, in a
// data folder of its own.
class MapRun {
 public:
  MapRun() : data_(fs::temp_directory_path() / ("hotel-bench-" + std::to_string(::getpid()))) {
    engine::Log::SetConsoleEnabled(false);
    fs::create_directories(data_);
    engine::Paths::SetPersistentDataPath(data_);
    driver_.emplace();
    engine::Preferences::Use(std::make_unique<engine::MemoryPreferenceStore>());
    services::FakeServices fakes = services::InstallFakeServices();
    fakes.reachability->reachability = services::NetworkReachability::NotReachable;
    engine::Random::InitState(12);
    DataManager::Get()->GetDataHotel(1)->SetLevel(3);
    DataManager::Get()->download.SetInt(DownloadDefine::RemoteKey, 5);
    ModelDownload descriptor;
    descriptor.file_key = DownloadDefine::RemoteKey;
    descriptor.file_name = "remote_list.json";
    descriptor.path_download = "http://127.0.0.1:9/unused";
    descriptor.path_save = "remote_config";
    descriptor.version = 5;
    fakes.analytics->SetActiveValue(DownloadDefine::RemoteValueName, JsonUtils::SerializeObject(descriptor));
    app::BuildGame(driver_->engine());
    reached_ = driver_->RunUntil([this] { return driver_->engine().activeSceneName() == "Map"; }, 10);
    driver_->RunFor(0.5);
  }
  ~MapRun() {
    driver_.reset();
    engine::Preferences::Close();
    std::error_code ignored;
    fs::remove_all(data_, ignored);
  }

  bool reached() const { return reached_; }
  engine::HeadlessDriver& driver() { return *driver_; }

 private:
  fs::path data_;
  std::optional<engine::HeadlessDriver> driver_;
  bool reached_ = false;
};

// The start-up of a returning player to the map on the virtual clock: the
// work of the frames (tables, archives, atlases decoded, templates built),
// not the waits of the loading bar.
void BM_StartUpToMap(benchmark::State& state) {
  for (auto _ : state) {
    MapRun run;
    if (!run.reached()) return state.SkipWithError("the map scene was not reached");
  }
}
BENCHMARK(BM_StartUpToMap)->Unit(benchmark::kMillisecond)->Iterations(5);

// One frame of the map as the window draws it: the draw list built from the
// object tree, then drawn by the software renderer into an image of the
// given width at the screen's proportions.
void BM_MapFrameBuildAndDraw(benchmark::State& state) {
  engine::sdl::SdlRuntime runtime(engine::sdl::SdlRuntime::Options{false, ""});
  MapRun run;
  if (!run.reached()) return state.SkipWithError("the map scene was not reached");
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
}
BENCHMARK(BM_MapFrameBuildAndDraw)->Arg(540)->Arg(1080)->Unit(benchmark::kMillisecond);

// The window loop's own cost per map frame without drawing: the window's
// events and one engine frame (the dummy video driver, no display needed).
void BM_MapFrameLoopWithoutDrawing(benchmark::State& state) {
  engine::sdl::SdlRuntime runtime(engine::sdl::SdlRuntime::Options{true, "dummy"});
  MapRun run;
  if (!run.reached()) return state.SkipWithError("the map scene was not reached");
  engine::sdl::WindowOptions options;
  options.hidden = true;
  options.vsync = false;
  options.softwareRenderer = true;
  options.sound = false;
  options.width = 540;
  options.height = 960;
  engine::sdl::GameWindow window(run.driver().engine(), options);
  window.Tick(false);
  const int64_t first = engine::Time::frameCount();
  for (auto _ : state) {
    run.driver().clock().Advance(run.driver().step());
    window.Tick(false);
  }
  // Every pass ran an engine frame (none is skipped as minimised).
  state.counters["frames/pass"] =
      static_cast<double>(engine::Time::frameCount() - first) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_MapFrameLoopWithoutDrawing)->Unit(benchmark::kMicrosecond);

}  // namespace
