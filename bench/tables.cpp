#include <benchmark/benchmark.h>

#include <string>

#include "foundation/crypto/encrypt_utils.h"
#include "foundation/data/data_manager.h"
#include "foundation/tables/table_manager.h"
#include "platform/core/log.h"
#include "platform/engine/headless_driver.h"
#include "platform/preferences/memory_preference_store.h"
#include "platform/preferences/preferences.h"

// What the start-up pays for the configuration tables: the whole built-in
// set read, deciphered and parsed as the start-up does, and one decipher of
// a small text (whose cost is mostly the key derivation).

namespace {

void BM_LoadBuiltInTables(benchmark::State& state) {
  engine::Log::SetConsoleEnabled(false);
  for (auto _ : state) {
    state.PauseTiming();
    engine::HeadlessDriver driver;
    engine::Preferences::Use(std::make_unique<engine::MemoryPreferenceStore>());
    DataManager::Get();
    state.ResumeTiming();
    TableManager::Instance()->Init();
    state.PauseTiming();
    engine::Preferences::Close();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_LoadBuiltInTables)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_DecipherSmallText(benchmark::State& state) {
  const std::string cipher = EncryptUtils::EncryptStringDefault(R"({"heartMax":5,"heartInterval":120})");
  for (auto _ : state) benchmark::DoNotOptimize(EncryptUtils::DecryptStringDefault(cipher));
}
BENCHMARK(BM_DecipherSmallText)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
