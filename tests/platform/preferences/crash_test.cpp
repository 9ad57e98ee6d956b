#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <map>
#include <optional>
#include <random>
#include <thread>

#include "platform/core/log.h"
#include "platform/preferences/sqlite_preference_store.h"
#include "support/temp_dir.h"

// A writer process is killed at random moments, again and again, on the same
// profile; after each kill the store must open cleanly and hold every write
// whose call had returned. The short form runs in CI; set
// HOTEL_CRASH_ROUNDS (say 2000) for a long one.

namespace {

namespace fs = std::filesystem;
using engine::PreferenceValue;
using Model = std::map<std::string, PreferenceValue>;

constexpr int kKeys = 11;

// Write number j of the endless sequence: texts of varying length (up to a
// few pages), numbers of both kinds, and now and then a deletion.
struct Op {
  std::string key;
  std::optional<PreferenceValue> value;  // nothing: delete the key
};

Op OpAt(int64_t j) {
  Op op{"k" + std::to_string(j % kKeys), std::nullopt};
  if (j % 13 == 12) return op;
  switch (j % 3) {
    case 0:
      op.value = static_cast<int32_t>(j);
      break;
    case 1:
      op.value = static_cast<float>(j) * 0.5f;
      break;
    default:
      op.value = "{\"seq\":" + std::to_string(j) + "}" + std::string((j * 37) % 6000, static_cast<char>('a' + j % 26));
  }
  return op;
}

void Apply(Model& model, const Op& op) {
  if (op.value)
    model.insert_or_assign(op.key, *op.value);
  else
    model.erase(op.key);
}

bool Holds(const engine::PreferenceStore& store, const Model& model) {
  for (int i = 0; i < kKeys; ++i) {
    std::string key = "k" + std::to_string(i);
    auto stored = store.Find(key);
    auto it = model.find(key);
    if (stored.has_value() != (it != model.end())) return false;
    if (stored && *stored != it->second) return false;
  }
  return true;
}

// The writer: applies the sequence from `first` on and reports the count of
// writes done after each one returned.
[[noreturn]] void Writer(const fs::path& folder, int64_t first, int reportFd) {
  try {
    auto store = engine::SqlitePreferenceStore::Open(folder);
    for (int64_t j = first;; ++j) {
      Op op = OpAt(j);
      if (op.value)
        store->Set(op.key, *op.value);
      else
        store->DeleteKey(op.key);
      int64_t done = j + 1;
      if (write(reportFd, &done, sizeof done) != sizeof done) _exit(4);
    }
  } catch (...) {
    _exit(2);
  }
}

int Rounds() {
  const char* env = std::getenv("HOTEL_CRASH_ROUNDS");
  int n = env ? std::atoi(env) : 0;
  return n > 0 ? n : 40;
}

TEST(SqlitePreferenceStoreCrash, AKilledWriterLosesNothingThatReturned) {
  testing_support::TempDir dir;
  std::mt19937 random(std::random_device{}());
  std::uniform_int_distribution<int> killAfterMicros(0, 30000);
  int64_t done = 0;  // writes known to be in the store
  Model known;       // the store's content after them
  int killedBeforeAnyWrite = 0;
  const int rounds = Rounds();

  for (int round = 0; round < rounds; ++round) {
    SCOPED_TRACE("round " + std::to_string(round) + ", writes so far " + std::to_string(done));
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(fds[0]);
      Writer(dir.path(), done, fds[1]);
    }
    close(fds[1]);
    fcntl(fds[0], F_SETFL, O_NONBLOCK);

    int64_t acked = done;
    auto readReports = [&] {
      int64_t buf[512];
      ssize_t n;
      while ((n = read(fds[0], buf, sizeof buf)) > 0)
        for (ssize_t i = 0; i < n / static_cast<ssize_t>(sizeof(int64_t)); ++i) acked = std::max(acked, buf[i]);
      return n;  // 0 at the end of the pipe
    };
    auto deadline = std::chrono::steady_clock::now() + std::chrono::microseconds(killAfterMicros(random));
    while (std::chrono::steady_clock::now() < deadline) {
      pollfd p{fds[0], POLLIN, 0};
      poll(&p, 1, 1);
      readReports();
    }
    kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself, code " << WEXITSTATUS(status);
    while (readReports() > 0) {
    }
    close(fds[0]);
    if (acked == done) ++killedBeforeAnyWrite;

    engine::LogCapture log;
    auto store = engine::SqlitePreferenceStore::Open(dir.path());
    EXPECT_TRUE(log.Lines().empty()) << log.Lines().front().text;
    // The write in flight at the kill may or may not have been kept.
    Model returned = known;
    for (int64_t j = done; j < acked; ++j) Apply(returned, OpAt(j));
    Model inFlight = returned;
    Apply(inFlight, OpAt(acked));
    if (Holds(*store, inFlight)) {
      done = acked + 1;
      known = std::move(inFlight);
    } else if (Holds(*store, returned)) {
      done = acked;
      known = std::move(returned);
    } else {
      FAIL() << "the store lost a write that had returned (" << acked << " returned)";
    }
  }
  for (const auto& e : fs::directory_iterator(dir.path()))
    EXPECT_EQ(e.path().filename().string().find(".damaged-"), std::string::npos) << e.path();
  EXPECT_GT(done, 0);
  std::printf("%d rounds, %lld writes kept, %d kills before the first write of a round\n", rounds,
              static_cast<long long>(done), killedBeforeAnyWrite);
}

// Commits that replace the whole store (as applying server data does): after
// a kill at any moment the store holds one generation whole, the last one
// whose call returned or the one in flight, never a mix or a wiped store.
constexpr int kMaxBatchKeys = 7;

int BatchKeys(int64_t generation) { return 1 + static_cast<int>(generation % kMaxBatchKeys); }

std::string BatchText(int64_t generation, int key) {
  return "gen " + std::to_string(generation) + " key " + std::to_string(key) +
         std::string(static_cast<size_t>((generation * 131 + key * 17) % 5000), 'x');
}

[[noreturn]] void BatchWriter(const fs::path& folder, int64_t first, int reportFd) {
  try {
    auto store = engine::SqlitePreferenceStore::Open(folder);
    for (int64_t g = first;; ++g) {
      engine::PreferenceChanges changes{true, {{"gen", static_cast<int32_t>(g)}}};
      for (int k = 0; k < BatchKeys(g); ++k) changes.writes.emplace_back("b" + std::to_string(k), BatchText(g, k));
      store->Commit(changes);
      if (write(reportFd, &g, sizeof g) != sizeof g) _exit(4);
    }
  } catch (...) {
    _exit(2);
  }
}

// The generation the store holds whole, or -1 when it holds anything else.
int64_t WholeGeneration(const engine::PreferenceStore& store) {
  if (!store.HasKey("gen")) return -1;
  const int64_t g = store.GetInt("gen", -1);
  for (int k = 0; k < kMaxBatchKeys; ++k) {
    const auto value = store.Find("b" + std::to_string(k));
    if (k < BatchKeys(g) ? value != engine::PreferenceValue(BatchText(g, k)) : value.has_value()) return -1;
  }
  return g;
}

TEST(SqlitePreferenceStoreCrash, AKilledCommitLeavesOneWholeGeneration) {
  testing_support::TempDir dir;
  std::mt19937 random(std::random_device{}());
  std::uniform_int_distribution<int> killAfterMicros(0, 30000);
  int64_t next = 0;  // the first generation a writer of this round commits
  const int rounds = Rounds();
  for (int round = 0; round < rounds; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(fds[0]);
      BatchWriter(dir.path(), next, fds[1]);
    }
    close(fds[1]);
    std::this_thread::sleep_for(std::chrono::microseconds(killAfterMicros(random)));
    kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself, code " << WEXITSTATUS(status);
    int64_t returned = next - 1;  // the last generation whose commit returned
    for (int64_t g; read(fds[0], &g, sizeof g) == sizeof g;) returned = std::max(returned, g);
    close(fds[0]);

    auto store = engine::SqlitePreferenceStore::Open(dir.path());
    const int64_t held = WholeGeneration(*store);
    if (returned < 0 && held == -1 && !store->HasKey("gen") && !store->HasKey("b0")) continue;  // nothing yet
    ASSERT_TRUE(held == returned || held == returned + 1)
        << "the store holds generation " << held << " after " << returned << " returned";
    next = held + 1;
  }
  EXPECT_GT(next, 0);
}

}  // namespace
