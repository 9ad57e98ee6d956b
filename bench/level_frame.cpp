// The logic cost of a level on the floor, headless on the virtual clock:
// how many level seconds one wall-clock second simulates for the busiest
// authored level, and one frame's cost as the guests on the floor grow.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <memory>

#include "foundation/data/data_manager.h"
#include "level/characters/customer_controller.h"
#include "level/floor/customer_manager.h"
#include "level/floor/game_play_config.h"
#include "level/game_play_data_manager.h"
#include "level/game_play_manager.h"
#include "platform/core/log.h"
#include "platform/engine/engine.h"
#include "platform/engine/headless_driver.h"
#include "platform/preferences/memory_preference_store.h"
#include "platform/preferences/preferences.h"
#include "platform/resources/paths.h"
#include "platform/services/fake_services.h"
#include "support/level_driver.h"

namespace {

using GamePlay::GamePlayManager;

constexpr int kHotel = 1;
constexpr int kBusiest = 30;  // hotel 1's most guests and its fastest timing

// A level of hotel 1 on a fresh headless engine at 60 frames a second, as a
// player reaching it has it (the levels before it won).
class LevelRun {
 public:
  // `change` edits the level record; `widen` the floor before its guests come.
  explicit LevelRun(int number, const std::function<void(GamePlay::LevelData&)>& change = nullptr,
                    const std::function<void()>& widen = nullptr)
      : fakes_(services::InstallFakeServices()) {
    engine::Log::SetConsoleEnabled(false);
    engine::Paths::SetPersistentDataPath(dir_);
    engine::Preferences::Use(std::make_unique<engine::MemoryPreferenceStore>());
    play_ = std::make_unique<testing_support::LevelDriver>(driver_, kHotel);
    auto progress = DataManager::Get()->GetDataHotel(kHotel);
    progress->SetUnLock(1);
    progress->SetLevel(number - 1);
    GamePlay::LevelData record = GamePlay::GamePlayDataManager::Instance()->allLevelData.at(number);
    // Long enough that the level is still running when the measurement ends.
    record.time_limit = 100000;
    if (change) change(record);
    play_->UseLevel(number, record);
    ok_ = play_->Prepare(number);
    if (ok_ && widen) widen();
    ok_ = ok_ && play_->Begin();
  }
  bool ok() const { return ok_; }
  engine::HeadlessDriver& driver() { return driver_; }
  bool Over() const { return play_->HasResult() || GamePlayManager::showSecondChance.get(); }

 private:
  std::filesystem::path dir_ = std::filesystem::temp_directory_path() / "hotel_bench_level";
  engine::HeadlessDriver driver_;
  services::FakeServices fakes_;
  std::unique_ptr<testing_support::LevelDriver> play_;
  bool ok_ = false;
};

// 80 seconds of the busiest level at 60 frames a second, guests coming,
// queueing and leaving as the level times them (nobody serves them, and the
// rules that would end the level at the first guest lost are off). The
// first ten seconds, which load the pictures, are not measured. The rate is
// level seconds per wall-clock second. Its guests keep arriving, one every
// 14 to 15 s, for most of its clock, so the 80 s measured are all play.
void BM_BusiestLevelFrame(benchmark::State& state) {
  LevelRun run(kBusiest, [](GamePlay::LevelData& level) { level.no_banished = level.no_expire = level.no_trash = 0; });
  if (!run.ok()) {
    state.SkipWithError("the level did not start");
    return;
  }
  run.driver().RunFor(10);
  int most = 0;
  int64_t frame = 0;
  double overAt = 0;
  for (auto _ : state) {
    run.driver().Step();
    if (++frame % 60 == 0) {
      most = std::max(most, static_cast<int>(engine::FindObjectsOfType<GamePlay::CustomerController>().size()));
      if (!overAt && run.Over()) overAt = run.driver().clock().Now();
    }
  }
  state.counters["over_at_s"] = overAt;
  state.counters["level_s_per_s"] =
      benchmark::Counter(static_cast<double>(state.iterations()) / 60.0, benchmark::Counter::kIsRate);
  state.counters["most_guests"] = most;
  state.counters["running"] = run.Over() ? 0 : 1;
}
BENCHMARK(BM_BusiestLevelFrame)->Iterations(60 * 80)->Repetitions(3)->Unit(benchmark::kMicrosecond);

// One frame with N guests waiting on one floor: the check-in line is given N
// places (on its slots' vertices) and guests come every second with all the
// patience they need, so all N stand on the floor while it is measured.
void BM_FrameWithGuests(benchmark::State& state) {
  const int guests = static_cast<int>(state.range(0));
  TimeConfig timing;
  timing.timeInitCusMin = timing.timeInitCusMax = 1;
  timing.timeOrderRoom = timing.timeOrderFood = TimeOrder{100000, 1, 1, 1};
  LevelRun run(
      kBusiest,
      [&](GamePlay::LevelData& level) {
        GamePlay::GamePlayDataManager::generalData->configType["bench"] = timing;
        level.num_cus = guests;
        level.orders.assign(static_cast<size_t>(guests), GamePlay::OrderTemplate{{1}, {1}, {}, {1}});
        level.time_config = "bench";
      },
      [&] {
        for (GamePlay::GamePlayConfig* config : engine::FindObjectsOfType<GamePlay::GamePlayConfig>(true))
          for (GamePlay::FoodInfor& step : config->listFoodInfor)
            if (step.nameCode.value_or("").rfind("checkin", 0) == 0 && !step.listIdPostion.empty())
              step.listIdPostion.resize(static_cast<size_t>(guests), step.listIdPostion.front());
      });
  if (!run.ok() ||
      !run.driver().RunUntil(
          [&] { return static_cast<int>(engine::FindObjectsOfType<GamePlay::CustomerController>().size()) >= guests; },
          guests + 30.0)) {
    state.SkipWithError("the guests did not all come");
    return;
  }
  for (auto _ : state) run.driver().Step();
  int waiting = 0;
  for (const GamePlay::CustomerController* c : engine::FindObjectsOfType<GamePlay::CustomerController>())
    waiting += c->status == GamePlay::CharacterStatus::CheckIn ? 1 : 0;
  state.counters["guests"] = static_cast<double>(waiting);
  state.counters["running"] = run.Over() || GamePlayManager::Instance()->IsPause() ? 0 : 1;
}
BENCHMARK(BM_FrameWithGuests)->Arg(10)->Arg(50)->Arg(200)->Unit(benchmark::kMicrosecond);

}  // namespace
