/*
 * Checks that preferences survive reopening, damage, failed commits and refused access without
 * losing what was stored. One set of contract tests runs against both the memory and the SQLite
 * store; the others work on SQLite files in a temporary folder of their own. Their usual path is
 * to write through one store, close it, alter or lock the files, then open again and compare
 * values, log lines and files set aside. Closing first matters, because a second open of a folder
 * still in use throws PreferenceStoreInUse.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <functional>
#include <limits>
#include <memory>
#include <sstream>

#include "platform/core/log.h"
#include "platform/engine/engine.h"
#include "platform/preferences/memory_preference_store.h"
#include "platform/preferences/preferences.h"
#include "platform/preferences/sqlite_preference_store.h"
#include "platform/resources/paths.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using engine::PreferenceStore;
using engine::SqlitePreferenceStore;

// Reads in binary mode so that comparisons see the exact bytes. A file that cannot be opened gives
// an empty string, not an error.
std::string ReadFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Files of a folder other than the store's own.
std::vector<std::string> AsideFiles(const fs::path& folder) {
  std::vector<std::string> out;
  for (const auto& e : fs::directory_iterator(folder)) {
    std::string name = e.path().filename().string();
    // Only names with the damage marker count, so journal and lock files beside the store do not
    // disturb the checks.
    if (name.find(".damaged-") != std::string::npos) out.push_back(name);
  }
  // Directory iteration has no fixed order; sorting makes the result repeatable.
  std::sort(out.begin(), out.end());
  return out;
}

// The same rules hold for the store in memory and the one on disk.
class StoreContract : public ::testing::TestWithParam<bool> {
 protected:
  // The parameter picks the store: true opens SQLite in the temporary folder, false creates the
  // one in memory.
  void SetUp() override {
    if (GetParam())
      store_ = SqlitePreferenceStore::Open(dir_.path());
    else
      store_ = std::make_unique<engine::MemoryPreferenceStore>();
  }
  PreferenceStore& store() { return *store_; }
  // Declared before store_, so the store is destroyed first, while its folder object still exists.
  testing_support::TempDir dir_;
  std::unique_ptr<PreferenceStore> store_;
};

TEST_P(StoreContract, KindsDefaultsAndDeletion) {
  PreferenceStore& s = store();
  EXPECT_FALSE(s.HasKey("a"));
  EXPECT_EQ(s.GetInt("a"), 0);
  EXPECT_EQ(s.GetInt("a", 7), 7);
  EXPECT_EQ(s.GetFloat("a", 1.5f), 1.5f);
  EXPECT_EQ(s.GetString("a", "x"), "x");
  EXPECT_FALSE(s.HasKey("a")) << "a read with a default writes nothing";

  s.SetInt("a", 5);
  EXPECT_EQ(s.GetInt("a"), 5);
  EXPECT_EQ(s.GetFloat("a", 9.0f), 9.0f) << "another kind reads as the default";
  EXPECT_EQ(s.GetString("a", "d"), "d");
  s.SetString("a", "now text");
  EXPECT_EQ(s.GetInt("a", -1), -1) << "a set of another kind replaces the kind";
  EXPECT_EQ(s.GetString("a"), "now text");

  s.SetFloat("b", 0.25f);
  s.DeleteKey("a");
  // Deleting a key that does not exist must pass without an error.
  s.DeleteKey("never there");
  EXPECT_FALSE(s.HasKey("a"));
  EXPECT_TRUE(s.HasKey("b"));
  s.DeleteAll();
  EXPECT_FALSE(s.HasKey("b"));
  s.Save();
}

TEST_P(StoreContract, ACommitAppliesItsChangesInOrder) {
  PreferenceStore& s = store();
  s.SetInt("old", 1);
  s.SetString("kept", "k");
  // The leading false keeps what is already stored. The changes then run in order: "a" becomes 1
  // and then "second", an empty optional deletes "kept", and "old" stays at 1.
  s.Commit({false, {{"a", 1}, {"a", std::string("second")}, {"kept", std::nullopt}, {"b", 0.5f}}});
  EXPECT_EQ(s.GetInt("old"), 1);
  EXPECT_EQ(s.GetString("a"), "second");
  EXPECT_FALSE(s.HasKey("kept"));
  EXPECT_EQ(s.GetFloat("b"), 0.5f);
  // With true the store is emptied before the writes, so "old" and "a" vanish and only "fresh" is
  // written.
  s.Commit({true, {{"fresh", 7}}});
  EXPECT_FALSE(s.HasKey("old"));
  EXPECT_FALSE(s.HasKey("a"));
  EXPECT_EQ(s.GetInt("fresh"), 7);
}

INSTANTIATE_TEST_SUITE_P(Stores, StoreContract, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Sqlite" : "Memory"; });

// Values that must come back exactly after the store was closed and opened.
struct Kept {
  const char* key;
  engine::PreferenceValue value;
};
// The values sit at the edges of their kinds: both int limits, the smallest and largest positive
// floats, empty text and text with bytes beyond ASCII. The text with a NUL passes its length 3,
// since construction from a plain C string would stop after "a". The last key would break any
// statement built by pasting the key into SQL.
const Kept kKept[] = {
    {"int max", std::numeric_limits<int32_t>::max()},
    {"int min", std::numeric_limits<int32_t>::min()},
    {"float tenth", 0.1f},
    {"float tiny", std::numeric_limits<float>::denorm_min()},
    {"float big", std::numeric_limits<float>::max()},
    {"text empty", std::string()},
    {"text json", std::string(R"({"pg":120,"heart":5})")},
    {"text non-ASCII", std::string("h\xC3\xB4tel \xE2\x9C\x93")},
    {"text with a NUL", std::string("a\0b", 3)},
    {"", std::string("the empty key")},
    {"key with 'quote\" and ; DROP TABLE prefs;--", 1},
};

// Writes each value, closes the store and compares after reopening, so the answers have to come
// from disk and not from the first store's memory.
TEST(SqlitePreferenceStore, KeepsEveryValueExactlyAcrossReopen) {
  testing_support::TempDir dir;
  {
    auto s = SqlitePreferenceStore::Open(dir.path());
    s->SetInt("replaced", 1);
    for (const Kept& k : kKept) s->Set(k.key, k.value);
    // The key held an int before, so the reopened store must show the new kind as well as the new
    // value.
    s->SetString("replaced", "second");
    s->SetInt("deleted", 3);
    s->DeleteKey("deleted");
  }
  engine::LogCapture log;
  auto s = SqlitePreferenceStore::Open(dir.path());
  for (const Kept& k : kKept) {
    auto v = s->Find(k.key);
    ASSERT_TRUE(v.has_value()) << k.key;
    // Compares the kind first, so a number that came back as the other numeric kind fails even if
    // its value looks the same.
    EXPECT_EQ(v->index(), k.value.index()) << k.key;
    // Floats are compared bit by bit, which is stricter than ==, where 0.0 and -0.0 count as
    // equal.
    if (auto* f = std::get_if<float>(&*v))
      EXPECT_EQ(std::memcmp(f, &std::get<float>(k.value), sizeof(float)), 0) << k.key;
    else
      EXPECT_EQ(*v, k.value) << k.key;
  }
  EXPECT_EQ(s->GetString("replaced"), "second");
  EXPECT_FALSE(s->HasKey("deleted"));
  EXPECT_TRUE(log.Lines().empty());
  EXPECT_TRUE(AsideFiles(dir.path()).empty());

  s->DeleteAll();
  // Needed before the next line: an assignment evaluates Open first, and the old store would still
  // hold the folder, so the open would throw.
  s.reset();
  s = SqlitePreferenceStore::Open(dir.path());
  EXPECT_FALSE(s->HasKey("int max")) << "DeleteAll is kept too";
}

// Makes a valid SQLite database with a foreign table, so the store has to look beyond the file
// format to reject it. A failed ASSERT here leaves only this helper, not the calling test.
void MakeForeignDatabase(const fs::path& file) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE scores(name TEXT, points INTEGER); INSERT INTO scores VALUES('a', 1);",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  sqlite3_close(db);
}

// Fills the store with 400 texts of 200 characters, at least 80000 bytes, and cuts the file to a
// third, so the beginning is intact but later pages are gone. The inner scope closes the store
// before the cut.
void MakeTruncatedStore(const fs::path& folder) {
  {
    auto s = SqlitePreferenceStore::Open(folder);
    for (int i = 0; i < 400; ++i) s->SetString("key" + std::to_string(i), std::string(200, 'x'));
  }
  fs::path file = folder / SqlitePreferenceStore::kFileName;
  fs::resize_file(file, fs::file_size(file) / 3);
}

// Each kind of damage must give one error in the log, one item set aside and a fresh store that
// can be written and reopened.
TEST(SqlitePreferenceStore, DamagedFileIsKeptAsideAndAFreshStoreStarts) {
  struct Case {
    const char* name;
    std::function<void(const fs::path& folder)> damage;
    // False only for the folder case, where there are no file bytes to compare.
    bool keepsBytes;  // the file set aside holds exactly what was there
  };
  const Case cases[] = {
      {"not a database",
       [](const fs::path& f) { std::ofstream(f / SqlitePreferenceStore::kFileName) << "this is no database at all"; },
       true},
      {"another program's database",
       [](const fs::path& f) { MakeForeignDatabase(f / SqlitePreferenceStore::kFileName); }, true},
      {"a folder in the file's place",
       [](const fs::path& f) { fs::create_directory(f / SqlitePreferenceStore::kFileName); }, false},
      {"a truncated store", MakeTruncatedStore, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing_support::TempDir dir;
    c.damage(dir.path());
    fs::path file = dir.path() / SqlitePreferenceStore::kFileName;
    std::string before = fs::is_regular_file(file) ? ReadFile(file) : "";

    engine::LogCapture log;
    auto s = SqlitePreferenceStore::Open(dir.path());
    // Asserted before the next lines index the first error, which would be out of range on an
    // empty list.
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_NE(log.Errors()[0].find("is damaged"), std::string::npos) << log.Errors()[0];
    EXPECT_NE(log.Errors()[0].find("kept it as preferences.db.damaged-"), std::string::npos) << log.Errors()[0];

    auto aside = AsideFiles(dir.path());
    ASSERT_EQ(aside.size(), 1u);
    if (c.keepsBytes) {
      // Uses a plain == inside EXPECT_TRUE so that a failure does not print whole binary files.
      EXPECT_TRUE(ReadFile(dir.path() / aside[0]) == before) << "the file set aside was changed";
    }

    // Only the truncated store ever held this key; it must not reappear in the fresh one.
    EXPECT_FALSE(s->HasKey("key0"));
    s->SetInt("fresh", 1);
    s.reset();
    // Drops the damage report, so the last check sees only what the second open logs.
    log.Clear();
    s = SqlitePreferenceStore::Open(dir.path());
    EXPECT_EQ(s->GetInt("fresh"), 1);
    EXPECT_TRUE(log.Lines().empty()) << "the fresh store opens quietly";
  }
}

// A commit that fails part-way (here a trigger refuses one key, as a full
// disk would) keeps none of its changes, on disk or in the copy in memory.
TEST(SqlitePreferenceStore, ACommitThatFailsKeepsNothing) {
  testing_support::TempDir dir;
  {
    auto s = SqlitePreferenceStore::Open(dir.path());
    s->SetInt("a", 1);
    s->SetString("b", "old");
  }
  {
    // The trigger is added through a separate connection while the store is closed. It aborts only
    // inserts of the key "poison"; other writes go through.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((dir.path() / SqlitePreferenceStore::kFileName).c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db,
                           "CREATE TRIGGER refuse BEFORE INSERT ON prefs WHEN NEW.key = 'poison' "
                           "BEGIN SELECT RAISE(ABORT, 'disk full'); END;",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
  }
  auto s = SqlitePreferenceStore::Open(dir.path());
  // The commit clears the store and writes "c" before "poison" aborts it, so both the clearing and
  // the first write must be undone. The checks that follow read the open store; those after the
  // reopening read what reached the disk.
  EXPECT_THROW(s->Commit({true, {{"c", 3}, {"poison", 4}, {"d", 5}}}), engine::PreferenceStoreError);
  EXPECT_EQ(s->GetInt("a"), 1);
  EXPECT_EQ(s->GetString("b"), "old");
  EXPECT_FALSE(s->HasKey("c"));
  s->SetInt("e", 6);  // the store goes on working
  s.reset();
  s = SqlitePreferenceStore::Open(dir.path());
  EXPECT_EQ(s->GetInt("a"), 1);
  EXPECT_FALSE(s->HasKey("c"));
  EXPECT_EQ(s->GetInt("e"), 6);
}

// A store that exists but may not be written holds the player's progress:
// the open stops with the reason and moves nothing. Run as a user to whom
// the permissions apply (root ignores them).
TEST(SqlitePreferenceStore, AStoreThatMayNotBeWrittenStopsTheOpenAndStaysWhereItIs) {
  struct Case {
    const char* name;
    std::function<void(const fs::path& folder)> lock;
  };
  const fs::path db = SqlitePreferenceStore::kFileName;
  const Case cases[] = {
      {"read-only file", [db](const fs::path& f) { fs::permissions(f / db, fs::perms(0444)); }},
      {"read-only journal file",
       [db](const fs::path& f) {
         // SQLite keeps its write-ahead log in a file with this suffix. An empty one is created
         // here just to be made read-only.
         std::ofstream(f / (db.string() + "-wal")).flush();
         fs::permissions(f / (db.string() + "-wal"), fs::perms(0444));
       }},
      {"read-only folder", [](const fs::path& f) { fs::permissions(f, fs::perms(0555)); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing_support::TempDir dir;
    {
      auto s = SqlitePreferenceStore::Open(dir.path());
      s->SetInt("progress", 42);
    }
    const std::string before = ReadFile(dir.path() / db);
    // Opens everything to all users first, so that the lock applied afterwards is the only
    // obstacle the child meets.
    fs::permissions(dir.path(), fs::perms(0777));
    fs::permissions(dir.path() / SqlitePreferenceStore::kLockFileName, fs::perms(0666));
    fs::permissions(dir.path() / db, fs::perms(0666));
    c.lock(dir.path());

    // The open runs in a child process because giving up root cannot be undone. The exit code
    // tells which outcome occurred, and the pipe carries the error text.
    int report[2];
    ASSERT_EQ(pipe(report), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(report[0]);
      // The group changes first, because a process that has given up root may no longer change it.
      if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(9);
      int code = 1;
      std::string what;
      try {
        SqlitePreferenceStore::Open(dir.path());
      } catch (const engine::PreferenceStoreInUse&) {
        code = 4;
      } catch (const engine::PreferenceStoreError& e) {
        code = 3;
        what = e.what();
      } catch (...) {
        code = 2;
      }
      if (write(report[1], what.data(), what.size()) < 0) code = 5;
      // Ends the child at once; otherwise it would carry on with the parent's test and destroy its
      // own copy of the temporary folder object.
      _exit(code);
    }
    // While the parent kept its write end open, the read loop below would never see the end of the
    // pipe.
    close(report[1]);
    std::string message;
    char buffer[512];
    // Reading until the end before waiting means the child cannot hang on a full pipe.
    for (ssize_t n; (n = read(report[0], buffer, sizeof buffer)) > 0;) message.append(buffer, static_cast<size_t>(n));
    close(report[0]);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 3) << "1: opened, 2: other error, 9: no other user";
    EXPECT_NE(message.find("cannot be written"), std::string::npos) << message;

    // The read-only folder case needs this before files can be removed or the store opened again.
    fs::permissions(dir.path(), fs::perms(0777));
    EXPECT_TRUE(AsideFiles(dir.path()).empty()) << "nothing was set aside";
    EXPECT_TRUE(ReadFile(dir.path() / db) == before);
    fs::permissions(dir.path() / db, fs::perms(0666));
    // Returns false without throwing when no such file exists, so it suits the cases that planted
    // none.
    fs::remove(dir.path() / (db.string() + "-wal"));
    auto s = SqlitePreferenceStore::Open(dir.path());
    EXPECT_EQ(s->GetInt("progress"), 42);
  }
}

// A file of zero bytes counts as new, not damaged: nothing is logged or set aside, unlike the file
// of plain text above.
TEST(SqlitePreferenceStore, AnEmptyFileIsAFreshStore) {
  testing_support::TempDir dir;
  std::ofstream(dir.path() / SqlitePreferenceStore::kFileName).flush();
  engine::LogCapture log;
  auto s = SqlitePreferenceStore::Open(dir.path());
  s->SetInt("a", 1);
  EXPECT_TRUE(log.Lines().empty());
  EXPECT_TRUE(AsideFiles(dir.path()).empty());
}

// Tries the second open both from this process and from a child, since a lock owned by the process
// might stop only the latter.
TEST(SqlitePreferenceStore, OneProcessAtATime) {
  testing_support::TempDir dir;
  auto first = SqlitePreferenceStore::Open(dir.path());
  first->SetInt("a", 1);

  try {
    SqlitePreferenceStore::Open(dir.path());
    FAIL() << "a second open of the same profile succeeded";
  } catch (const engine::PreferenceStoreInUse& e) {
    EXPECT_NE(std::string(e.what()).find("in use by another running copy of the game"), std::string::npos);
  }

  // Another process gets the same answer, and the file stays whole.
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    int code = 1;
    try {
      SqlitePreferenceStore::Open(dir.path());
    } catch (const engine::PreferenceStoreInUse&) {
      code = 3;
    } catch (...) {
      code = 2;
    }
    // Skips destructors, so the child never closes its inherited copy of the first store.
    _exit(code);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 3);

  // The holder must still be able to write after both refused opens; its reset then frees the
  // folder for the last open.
  first->SetInt("a", 2);
  first.reset();
  auto again = SqlitePreferenceStore::Open(dir.path());
  EXPECT_EQ(again->GetInt("a"), 2);
}

// A folder cannot be created beneath a regular file, so the open must throw and leave that file as
// it was.
TEST(SqlitePreferenceStore, AFolderThatCannotHoldAStoreIsAnError) {
  testing_support::TempDir dir;
  fs::path notAFolder = dir.Write("file", "x");
  EXPECT_THROW(SqlitePreferenceStore::Open(notAFolder / "profile"), engine::PreferenceStoreError);
  EXPECT_EQ(ReadFile(notAFolder), "x");
}

TEST(Preferences, EachRunOpensTheDurableStoreOfThePersistentFolder) {
  testing_support::TempDir dir;
  // The path is shared by the whole process, so it is saved here and put back at the end for later
  // tests.
  fs::path saved = engine::Paths::PersistentDataPath();
  engine::Paths::SetPersistentDataPath(dir.path());
  {
    engine::Engine run;
    engine::Preferences::Current().SetInt("kept", 4);
  }
  {
    engine::Engine run;  // the store of the earlier run is closed with it
    EXPECT_EQ(engine::Preferences::Current().GetInt("kept"), 4);
    // Replaces the durable store for this run; the new one starts empty, so "kept" is no longer
    // found.
    engine::Preferences::Use(std::make_unique<engine::MemoryPreferenceStore>());
    EXPECT_FALSE(engine::Preferences::Current().HasKey("kept"));
    engine::Preferences::Close();
  }
  engine::Paths::SetPersistentDataPath(saved);
  EXPECT_TRUE(fs::exists(dir.path() / SqlitePreferenceStore::kFileName));
}

}  // namespace
