#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "app/game_app.h"
#include "foundation/data/data_manager.h"
#include "foundation/json/json_utils.h"
#include "foundation/tables/model_download.h"
#include "level/characters/customer_controller.h"
#include "level/characters/order_panel.h"
#include "level/game_play_manager.h"
#include "level/ui/ui_topbar_gameplay.h"
#include "map/daily_bonus/daily_bonus_manager.h"
#include "map/level_goal/level_goal_controller.h"
#include "map/ui_map.h"
#include "offscreen_frames.h"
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
#include "platform/ui/event_system.h"
#include "platform/ui/rect_transform.h"
#include "screens/downloads/download_define.h"
#include "screens/popups/popup_manager.h"
#include "screens/popups/ui_constants.h"
#include "screens/popups/ui_popup.h"
#include "screens/top_bar/top_bar_controller.h"
#include "screens/top_bar/top_bar_manager.h"

namespace {

namespace fs = std::filesystem;

// The real game on the virtual clock, offline, in a data folder of its own:
// a returning player (content list up to date) starts up to the map scene,
// a new player straight into the first level. `loadSeconds` is the wall
// time of the frames from the level scene's request to its being active.
class GameRun {
 public:
  enum class Player { Returning, New };
  // `won` is the returning player's last won level of hotel 1.
  explicit GameRun(Player player = Player::Returning, int won = 3)
      : data_(fs::temp_directory_path() / ("hotel-bench-" + std::to_string(::getpid()))) {
    engine::Log::SetConsoleEnabled(false);
    fs::create_directories(data_);
    engine::Paths::SetPersistentDataPath(data_);
    driver_.emplace();
    engine::Preferences::Use(std::make_unique<engine::MemoryPreferenceStore>());
    services::FakeServices fakes = services::InstallFakeServices();
    fakes.reachability->reachability = services::NetworkReachability::NotReachable;
    engine::Random::InitState(12);
    engine::LookRandom::InitState(12);
    if (player == Player::Returning) {
      DataManager::Get()->GetDataHotel(1)->SetLevel(won);
      DailyBonusManager::SaveDailyBonusState();
      DataManager::Get()->download.SetInt(DownloadDefine::RemoteKey, 5);
      ModelDownload descriptor;
      descriptor.file_key = DownloadDefine::RemoteKey;
      descriptor.file_name = "remote_list.json";
      descriptor.path_download = "http://127.0.0.1:9/unused";
      descriptor.path_save = "remote_config";
      descriptor.version = 5;
      fakes.analytics->SetActiveValue(DownloadDefine::RemoteValueName, JsonUtils::SerializeObject(descriptor));
    }
    using Clock = std::chrono::steady_clock;
    std::optional<Clock::time_point> asked;
    const int sink = engine::Log::AddSink([&](engine::LogLevel, std::string_view line) {
      if (!asked && line.find("LoadScene GamePlay") != std::string_view::npos) asked = Clock::now();
    });
    app::BuildGame(driver_->engine());
    const std::string scene = player == Player::Returning ? "Map" : "GamePlay";
    reached_ = driver_->RunUntil([&] { return driver_->engine().activeSceneName() == scene; }, 20);
    engine::Log::RemoveSink(sink);
    if (asked) loadSeconds_ = std::chrono::duration<double>(Clock::now() - *asked).count();
    driver_->RunFor(0.5);
  }
  ~GameRun() {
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

// The start-up of a returning player to the map on the virtual clock: the
// work of the frames (tables, archives, atlases decoded, templates built),
// not the waits of the loading bar.
void BM_StartUpToMap(benchmark::State& state) {
  for (auto _ : state) {
    GameRun run;
    if (!run.reached()) return state.SkipWithError("the map scene was not reached");
  }
}
BENCHMARK(BM_StartUpToMap)->Unit(benchmark::kMillisecond)->Iterations(5);

// One frame of the map as the window draws it: the draw list built from the
// object tree, then drawn by the software renderer into an image of the
// given width at the screen's proportions.
void BM_MapFrameBuildAndDraw(benchmark::State& state) {
  engine::sdl::SdlRuntime runtime(engine::sdl::SdlRuntime::Options{false, ""});
  GameRun run;
  if (!run.reached()) return state.SkipWithError("the map scene was not reached");
  bench_support::BuildAndDrawFrames(state, run.driver().engine());
}
BENCHMARK(BM_MapFrameBuildAndDraw)->Arg(540)->Arg(1080)->Unit(benchmark::kMillisecond);

// From nothing to the first level's scene of a new player on the virtual
// clock: the work of the frames (tables, archives, atlases decoded, the
// floor and its people built), not the loading bar's waits.
void BM_StartUpToLevel(benchmark::State& state) {
  for (auto _ : state) {
    GameRun run(GameRun::Player::New);
    if (!run.reached()) return state.SkipWithError("the level scene was not reached");
  }
}
BENCHMARK(BM_StartUpToLevel)->Unit(benchmark::kMillisecond)->Iterations(5);

// One frame of the first level in play, guests queueing with their bubbles
// and the staff on the floor, as the window draws it.
void BM_BusyLevelFrameBuildAndDraw(benchmark::State& state) {
  engine::sdl::SdlRuntime runtime(engine::sdl::SdlRuntime::Options{false, ""});
  GameRun run(GameRun::Player::New);
  if (!run.reached()) return state.SkipWithError("the level scene was not reached");
  run.driver().RunFor(25);  // the goal banner gone, guests on the floor
  bench_support::BuildAndDrawFrames(state, run.driver().engine());
  state.counters["guests"] = static_cast<double>(engine::FindObjectsOfType<GamePlay::CustomerController>().size());
  state.counters["level_load_s"] = run.loadSeconds();
}
BENCHMARK(BM_BusyLevelFrameBuildAndDraw)->Arg(540)->Arg(1080)->Unit(benchmark::kMillisecond);

// Taps a widget at its centre as a finger does (the hit test decides what
// gets it); false when there is none.
bool TapOn(const engine::Component* widget) {
  if (!widget) return false;
  engine::Vector3 corners[4];
  widget->gameObject()->rectTransform()->GetWorldCorners(corners);
  const engine::Vector3 middle = (corners[0] + corners[2]) * 0.5f;
  engine::EventSystem::Current().Tap({middle.x, middle.y});
  return true;
}

// One frame of hotel 1's busiest level in play as the window draws it,
// reached as a player reaches it: the levels before it won, Play on the
// map, Play on the level's goal, the goal banner gone, then some seconds
// of guests coming onto the floor with their bubbles.
void BM_BusiestLevelFrameBuildAndDraw(benchmark::State& state) {
  constexpr int kBusiest = 30;
  engine::sdl::SdlRuntime runtime(engine::sdl::SdlRuntime::Options{false, ""});
  GameRun run(GameRun::Player::Returning, kBusiest - 1);
  if (!run.reached()) return state.SkipWithError("the map scene was not reached");
  engine::HeadlessDriver& driver = run.driver();
  PopupManager* popups = PopupManager::Instance();
  // The map's own popups (a starter pack) first.
  // What the map opens by itself (the welcome pack, the rating request) is closed with its X.
  for (int i = 0; i < 4; ++i) {
    driver.RunFor(1);
    for (auto& [name, popup] : popups->uiPool)
      if (popup && !popup->isHiding() && popup->gameObject()->activeInHierarchy()) TapOn(popup->btnClose.get());
  }
  if (!TapOn(UIMap::Instance()->btnPlay2.get()) ||
      !driver.RunUntil([&] { return popups->IsActivePopup(UIConstants::UILevelGoal); }, 3)) {
    std::string open;
    for (auto& [name, popup] : popups->uiPool)
      if (popup && popup->gameObject()->activeInHierarchy()) open += name + " ";
    return state.SkipWithError(("the level's goal did not open; open: " + open).c_str());
  }
  driver.RunFor(1);
  // Level 30's goal teaches a booster: the hole in the tutorial's cover is
  // tapped (the booster), then Play (through the next hole, if any).
  for (const engine::DrawItem& item : engine::DrawList::Build())
    if (item.name == "Cover" && !item.holes.empty()) engine::EventSystem::Current().Tap(item.holes[0].center);
  driver.RunFor(0.6);
  TapOn(LevelGoalController::Instance->btnPlay.get());
  driver.RunFor(0.5);
  if (!driver.RunUntil([&] { return driver.engine().activeSceneName() == "GamePlay"; }, 10) ||
      !driver.RunUntil([&] { return !popups->IsActivePopup(UIConstants::UIGoal); }, 6)) {
    std::string open;
    for (auto& [name, popup] : popups->uiPool)
      if (popup && popup->gameObject()->activeInHierarchy()) open += name + " ";
    return state.SkipWithError(
        ("the level did not start; scene " + driver.engine().activeSceneName() + " open: " + open).c_str());
  }
  if (GamePlay::GamePlayManager::currentLevel.get() != kBusiest) return state.SkipWithError("another level started");
  const int clockAtStart = GamePlay::UiTopbarGameplay::Instance()->GetTimeRemain();
  // Guests on the floor; unserved, the first leaves at about 18 s and the
  // level offers its second chance (with the gem bar), so the frame is taken before.
  driver.RunFor(12);
  if (GamePlay::GamePlayManager::showSecondChance.get()) return state.SkipWithError("a guest left already");
  if (GamePlay::UiTopbarGameplay::Instance()->GetTimeRemain() >= clockAtStart)
    return state.SkipWithError("the level's clock stands still");
  if (TopBarController* bar = TopBarManager::Instance()->topBarController.get();
      bar && bar->gameObject()->activeInHierarchy())
    return state.SkipWithError("the map's top bar is over the level");
  bench_support::BuildAndDrawFrames(state, driver.engine());
  state.counters["guests"] = static_cast<double>(engine::FindObjectsOfType<GamePlay::CustomerController>().size());
  state.counters["bubbles"] = static_cast<double>(engine::FindObjectsOfType<GamePlay::OrderPanel>().size());
}
BENCHMARK(BM_BusiestLevelFrameBuildAndDraw)->Arg(540)->Arg(1080)->Unit(benchmark::kMillisecond);

// The window loop's own cost per map frame without drawing: the window's
// events and one engine frame (the dummy video driver, no display needed).
void BM_MapFrameLoopWithoutDrawing(benchmark::State& state) {
  engine::sdl::SdlRuntime runtime(engine::sdl::SdlRuntime::Options{true, "dummy"});
  GameRun run;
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
