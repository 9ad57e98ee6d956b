/*
 * Times two engine costs without a window: stepping a frame crowded with components and pending
 * timers, and firing one event at many subscribers. Both benchmarks create the driver first, since
 * its engine makes the objects, and finish all setup before the timed loop.
 */
#include <benchmark/benchmark.h>

#include "foundation/events/event_manager.h"
#include "platform/core/log.h"
#include "platform/engine/engine.h"
#include "platform/engine/headless_driver.h"

namespace {

struct Ticker : engine::Component {
  int n = 0;
  // Ties the name "Tick" to the method, for the Invoke calls that pass it as a string.
  Ticker() { RegisterMethod("Tick", &Ticker::Tick); }
  void Tick() { ++n; }

 protected:
  void Update() override { ++n; }
};

// One frame with 10,000 live components (100 objects of 100) and 1,000
// pending timed calls that are not yet due.
void BM_FrameWithTenThousandComponents(benchmark::State& state) {
  engine::Log::SetConsoleEnabled(false);
  engine::HeadlessDriver driver;
  std::vector<Ticker*> tickers;
  for (int o = 0; o < 100; ++o) {
    engine::Object* obj = driver.engine().CreateObject("O" + std::to_string(o));
    for (int c = 0; c < 100; ++c) tickers.push_back(obj->AddComponent<Ticker>());
  }
  // Every tenth ticker gets one call: i = 999 picks index 9990 of 10,000, so each object holds
  // ten.
  for (int i = 0; i < 1000; ++i) tickers[static_cast<size_t>(i) * 10]->Invoke("Tick", 1e9);
  // Runs the new components' first frame outside the timing.
  driver.Step();
  for (auto _ : state) driver.Step();
  state.counters["components"] = static_cast<double>(driver.engine().liveComponentCount());
  state.counters["timers"] = static_cast<double>(driver.engine().invokes().Count());
}
BENCHMARK(BM_FrameWithTenThousandComponents)->Unit(benchmark::kMicrosecond);

struct Subscriber : engine::Component {
  int n = 0;
  void OnPing(const int&) { ++n; }
};

// One Fire delivered to 100 subscribers.
void BM_FireToHundredSubscribers(benchmark::State& state) {
  engine::Log::SetConsoleEnabled(false);
  engine::HeadlessDriver driver;
  std::vector<Subscriber*> subs;
  for (int i = 0; i < 100; ++i) {
    auto* s = driver.engine().CreateObject("S")->AddComponent<Subscriber>();
    EventManager::Subscribe(s, &Subscriber::OnPing);
    subs.push_back(s);
  }
  // An int, matching the parameter of OnPing.
  int value = 1;
  for (auto _ : state) EventManager::Fire(value);
  benchmark::DoNotOptimize(subs.front()->n);
}
BENCHMARK(BM_FireToHundredSubscribers);

}  // namespace
