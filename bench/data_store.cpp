#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "foundation/data/data_hotel.h"
#include "foundation/json/json_utils.h"
#include "platform/core/log.h"
#include "platform/preferences/memory_preference_store.h"
#include "platform/preferences/preferences.h"
#include "platform/preferences/sqlite_preference_store.h"

// What one stored change costs: a data-item set through the durable store,
// the same through the store in memory (the item's own work), a plain SQLite
// write of a text of the same size, and rewriting one JSON file of the whole
// profile per change. The files live under $HOTEL_BENCH_DIR (default: the
// system's temporary folder), which should be on the storage to measure.

namespace {

namespace fs = std::filesystem;

fs::path BenchFolder(const std::string& name) {
  const char* base = std::getenv("HOTEL_BENCH_DIR");
  fs::path p = fs::path(base && *base ? base : fs::temp_directory_path().string()) /
               ("hotel-bench-" + std::to_string(::getpid()) + "-" + name);
  fs::remove_all(p);
  fs::create_directories(p);
  return p;
}

// A hotel item with a realistic number of names (a few dozen).
void FillHotel(DataHotel& hotel) {
  for (int i = 0; i < 24; ++i) hotel.SetInt("name_" + std::to_string(i), 1000 + i);
}

void BM_DataItemSetDurable(benchmark::State& state) {
  engine::Log::SetConsoleEnabled(false);
  fs::path folder = BenchFolder("item");
  engine::Preferences::Use(engine::SqlitePreferenceStore::Open(folder));
  DataHotel hotel(1);
  FillHotel(hotel);
  int i = 0;
  for (auto _ : state) hotel.SetInt("pc", ++i);
  state.SetItemsProcessed(state.iterations());
  state.counters["bytes_per_set"] = static_cast<double>(hotel.IntValuesToJson().size());
  engine::Preferences::Close();
  fs::remove_all(folder);
}
BENCHMARK(BM_DataItemSetDurable)->UseRealTime();

void BM_DataItemSetInMemory(benchmark::State& state) {
  engine::Log::SetConsoleEnabled(false);
  engine::Preferences::Use(std::make_unique<engine::MemoryPreferenceStore>());
  DataHotel hotel(1);
  FillHotel(hotel);
  int i = 0;
  for (auto _ : state) hotel.SetInt("pc", ++i);
  state.SetItemsProcessed(state.iterations());
  engine::Preferences::Close();
}
BENCHMARK(BM_DataItemSetInMemory);

// The text a data item writes per set, for the plain comparisons.
std::string ItemText() {
  engine::Preferences::Use(std::make_unique<engine::MemoryPreferenceStore>());
  DataHotel hotel(1);
  FillHotel(hotel);
  hotel.SetInt("pc", 123456);
  std::string text = hotel.IntValuesToJson();
  engine::Preferences::Close();
  return text;
}

// Plain SQLite writes of the same size, one autocommit transaction each;
// argument 2 = synchronous FULL (as the store), 1 = NORMAL.
void BM_PlainSqliteWrite(benchmark::State& state) {
  fs::path folder = BenchFolder("plain");
  sqlite3* db = nullptr;
  sqlite3_open((folder / "plain.db").c_str(), &db);
  sqlite3_exec(db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
  sqlite3_exec(db, state.range(0) == 2 ? "PRAGMA synchronous=FULL" : "PRAGMA synchronous=NORMAL", nullptr, nullptr,
               nullptr);
  sqlite3_exec(db, "CREATE TABLE kv(key TEXT PRIMARY KEY, value TEXT) WITHOUT ROWID", nullptr, nullptr, nullptr);
  sqlite3_stmt* stmt = nullptr;
  sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO kv(key, value) VALUES('hot_1_i', ?1)", -1, &stmt, nullptr);
  std::string text = ItemText();
  for (auto _ : state) {
    text[text.size() - 3] = static_cast<char>('0' + state.iterations() % 10);
    sqlite3_bind_text(stmt, 1, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
    if (sqlite3_step(stmt) != SQLITE_DONE) state.SkipWithError("write failed");
    sqlite3_reset(stmt);
  }
  state.SetItemsProcessed(state.iterations());
  state.counters["bytes_per_set"] = static_cast<double>(text.size());
  sqlite3_finalize(stmt);
  sqlite3_close(db);
  fs::remove_all(folder);
}
BENCHMARK(BM_PlainSqliteWrite)->Arg(2)->Arg(1)->UseRealTime();

// One JSON file holding the whole profile (40 entries of the item's size),
// rewritten per set: a temporary file, written, then renamed over the old
// one; argument 1 = with fsync of the file and the folder (durable), 0 =
// without.
void BM_JsonFileRewrite(benchmark::State& state) {
  fs::path folder = BenchFolder("json");
  json::OrderedMap<std::string, std::string> profile;
  std::string text = ItemText();
  for (int i = 0; i < 40; ++i) profile["key_" + std::to_string(i)] = text;
  fs::path file = folder / "profile.json";
  fs::path temp = folder / "profile.json.tmp";
  bool durable = state.range(0) == 1;
  int dirFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
  size_t bytes = 0;
  int i = 0;
  for (auto _ : state) {
    profile["key_7"] = text + std::to_string(++i);
    std::string all = JsonUtils::SerializeObject(profile);
    bytes = all.size();
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0 || ::write(fd, all.data(), all.size()) != static_cast<ssize_t>(all.size()))
      state.SkipWithError("write failed");
    if (durable) ::fsync(fd);
    ::close(fd);
    ::rename(temp.c_str(), file.c_str());
    if (durable) ::fsync(dirFd);
  }
  ::close(dirFd);
  state.SetItemsProcessed(state.iterations());
  state.counters["bytes_per_set"] = static_cast<double>(bytes);
  fs::remove_all(folder);
}
BENCHMARK(BM_JsonFileRewrite)->Arg(1)->Arg(0)->UseRealTime();

}  // namespace
