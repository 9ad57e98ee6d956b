#include <benchmark/benchmark.h>

#include <condition_variable>
#include <mutex>

#include "platform/core/log.h"
#include "platform/engine/headless_driver.h"
#include "platform/services/services.h"

// How long this machine's analytics stand-in keeps a later run's start-up
// waiting: the dependency check, the remote-configuration fetch and its
// activation, one after another, as the analytics facade asks for them.

namespace {

void BM_AnalyticsStandInSetUp(benchmark::State& state) {
  engine::Log::SetConsoleEnabled(false);
  engine::HeadlessDriver driver;
  auto analytics = services::Analytics();
  std::mutex mutex;
  std::condition_variable changed;
  for (auto _ : state) {
    bool done = false;
    analytics->CheckDependencies([&](services::DependencyStatus) {
      analytics->Fetch(0, [&](services::FetchStatus) {
        analytics->Activate([&] {
          std::lock_guard<std::mutex> lock(mutex);
          done = true;
          changed.notify_all();
        });
      });
    });
    std::unique_lock<std::mutex> lock(mutex);
    changed.wait(lock, [&] { return done; });
  }
}
BENCHMARK(BM_AnalyticsStandInSetUp)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
