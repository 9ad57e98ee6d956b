#include "platform/preferences/sqlite_preference_store.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <limits>

#include "platform/core/log.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

// Marks a database as ours ("HPRF"), so that another program's database in
// the profile's place is told apart from an empty one.
constexpr int32_t kApplicationId = 0x48505246;

enum Kind : int { kInt = 0, kFloat = 1, kText = 2 };

// The database file cannot serve as a store: keep it aside and start afresh.
struct Damaged : std::runtime_error {
  using std::runtime_error::runtime_error;
};

class LockFile {
 public:
  explicit LockFile(const fs::path& path) {
    fd_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd_ < 0)
      throw PreferenceStoreError("The preference store's lock file " + path.string() +
                                 " cannot be opened: " + std::strerror(errno));
    if (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
      int err = errno;
      ::close(fd_);
      fd_ = -1;
      if (err == EWOULDBLOCK)
        throw PreferenceStoreInUse("The player profile in " + path.parent_path().string() +
                                   " is in use by another running copy of the game");
      throw PreferenceStoreError("The preference store's lock file " + path.string() +
                                 " cannot be locked: " + std::strerror(err));
    }
  }
  ~LockFile() {
    if (fd_ >= 0) ::close(fd_);  // closing releases the lock
  }
  LockFile(const LockFile&) = delete;
  LockFile& operator=(const LockFile&) = delete;

 private:
  int fd_ = -1;
};

class Statement {
 public:
  Statement(sqlite3* db, const char* sql) {
    int rc = sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr);
    if (rc != SQLITE_OK) {
      std::string message = sqlite3_errmsg(db);
      sqlite3_finalize(stmt_);
      stmt_ = nullptr;
      throw Damaged("unexpected layout (" + message + ")");
    }
  }
  ~Statement() { sqlite3_finalize(stmt_); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
  sqlite3_stmt* get() const { return stmt_; }

 private:
  sqlite3_stmt* stmt_ = nullptr;
};

// Codes that say the file's content is not a store.
bool IsDamageCode(int rc) {
  switch (rc & 0xff) {
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
    case SQLITE_CANTOPEN:
      return true;
    default:
      return false;
  }
}

// What keeps the store from being written when the trouble is access, not
// content: the file, one of its journal files or the folder may not be
// written. Empty when access is no obstacle.
std::string AccessProblem(const fs::path& file) {
  for (const char* suffix : {"", "-wal", "-shm", "-journal"}) {
    const fs::path p = file.string() + suffix;
    std::error_code ec;
    if (!fs::is_regular_file(p, ec)) continue;
    const int fd = ::open(p.c_str(), O_RDWR | O_CLOEXEC);
    if (fd >= 0) {
      ::close(fd);
      continue;
    }
    if (errno == EACCES || errno == EPERM || errno == EROFS) return p.filename().string() + ": " + std::strerror(errno);
  }
  const fs::path folder = file.parent_path();
  if (::access(folder.c_str(), W_OK) != 0 && (errno == EACCES || errno == EPERM || errno == EROFS))
    return "the folder " + folder.string() + ": " + std::strerror(errno);
  return "";
}

// Turns a failure while opening into "damaged" (the file itself is the
// trouble) or a plain error (anything else: the file is left where it is).
[[noreturn]] void OpenFailure(sqlite3* db, int rc, const fs::path& file, const char* step) {
  std::string message = std::string(step) + ": " + (db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
  int primary = rc & 0xff;
  if (primary == SQLITE_CANTOPEN || primary == SQLITE_PERM || primary == SQLITE_READONLY) {
    // A store that may not be written holds the player's progress intact:
    // never move it for that, stop with the reason instead.
    const std::string access = AccessProblem(file);
    if (!access.empty())
      throw PreferenceStoreError("The preference store " + file.string() + " cannot be written (" + access +
                                 "); the saved progress is left as it is: make the data folder writable");
    // When the file itself opens for writing, the trouble lies elsewhere
    // (no file handles left, say): never move the player's file for that.
    int fd = ::open(file.c_str(), O_RDWR | O_CLOEXEC);
    if (fd >= 0) {
      ::close(fd);
      throw PreferenceStoreError("The preference store " + file.string() + " cannot be opened: " + message);
    }
  }
  if (IsDamageCode(rc)) throw Damaged(message);
  throw PreferenceStoreError("The preference store " + file.string() + " cannot be opened: " + message);
}

void Exec(sqlite3* db, const fs::path& file, const char* sql) {
  int rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) OpenFailure(db, rc, file, sql);
}

// The first column of the first row of a query, as text.
std::string QueryText(sqlite3* db, const fs::path& file, const char* sql) {
  sqlite3_stmt* stmt = nullptr;
  int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
  if (rc != SQLITE_OK) OpenFailure(db, rc, file, sql);
  rc = sqlite3_step(stmt);
  std::string out;
  if (rc == SQLITE_ROW) {
    const unsigned char* text = sqlite3_column_text(stmt, 0);
    if (text) out.assign(reinterpret_cast<const char*>(text), sqlite3_column_bytes(stmt, 0));
  } else if (rc != SQLITE_DONE) {
    sqlite3_finalize(stmt);
    OpenFailure(db, rc, file, sql);
  }
  sqlite3_finalize(stmt);
  return out;
}

std::string UtcStamp() {
  std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm tm{};
  gmtime_r(&now, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
  return buf;
}

// Moves the database and its journal files out of the way under one new
// name; returns the new name of the database. The journal files go first:
// a journal left beside a fresh database would be replayed into it.
fs::path SetAside(const fs::path& file) {
  std::string base = file.filename().string() + ".damaged-" + UtcStamp();
  fs::path target = file.parent_path() / base;
  for (int n = 1; fs::exists(fs::symlink_status(target)); ++n)
    target = file.parent_path() / (base + "-" + std::to_string(n));
  std::error_code ec;
  for (const char* suffix : {"-wal", "-shm", "-journal"}) {
    fs::path side = file.string() + suffix;
    if (!fs::exists(fs::symlink_status(side))) continue;
    fs::rename(side, target.string() + suffix, ec);
    if (ec)
      throw PreferenceStoreError("The damaged preference store " + file.string() +
                                 " cannot be moved aside: " + ec.message());
  }
  if (fs::exists(fs::symlink_status(file))) {
    fs::rename(file, target, ec);
    if (ec)
      throw PreferenceStoreError("The damaged preference store " + file.string() +
                                 " cannot be moved aside: " + ec.message());
  }
  return target;
}

}  // namespace

struct SqlitePreferenceStore::Impl {
  fs::path file;
  std::unique_ptr<LockFile> lock;
  sqlite3* db = nullptr;
  std::unique_ptr<Statement> upsert;
  std::unique_ptr<Statement> remove;
  std::unique_ptr<Statement> removeAll;
  std::map<std::string, PreferenceValue, std::less<>> values;

  ~Impl() {
    upsert.reset();
    remove.reset();
    removeAll.reset();
    if (db) sqlite3_close_v2(db);
  }

  // Opens the database and loads every entry; raises Damaged when the file
  // cannot serve as a store.
  void OpenDatabase() {
    // SQLite opens what it may only read without complaint and fails later
    // at the first write: refuse a store that may not be written at once.
    if (const std::string access = AccessProblem(file); !access.empty())
      OpenFailure(nullptr, SQLITE_READONLY, file, "open for writing");
    int rc = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) OpenFailure(db, rc, file, "open");
    sqlite3_extended_result_codes(db, 1);
    // A file we may not write opens read-only without complaint.
    if (sqlite3_db_readonly(db, "main") == 1) OpenFailure(db, SQLITE_READONLY, file, "open for writing");
    // Only reads until the file is known to be ours (or empty): another
    // program's database is kept aside exactly as it was.
    std::string check = QueryText(db, file, "PRAGMA quick_check");
    if (check != "ok") throw Damaged("integrity check failed (" + check + ")");
    int appId = std::atoi(QueryText(db, file, "PRAGMA application_id").c_str());
    int objects = std::atoi(QueryText(db, file, "SELECT count(*) FROM sqlite_master").c_str());
    bool fresh = appId == 0 && objects == 0;
    if (!fresh && appId != kApplicationId) throw Damaged("not a preference store");

    if (QueryText(db, file, "PRAGMA journal_mode=WAL") != "wal")
      throw PreferenceStoreError("The preference store " + file.string() + " cannot use a write-ahead log");
    Exec(db, file, "PRAGMA synchronous=FULL");
    if (fresh) {
      Exec(db, file,
           ("BEGIN IMMEDIATE;"
            "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value) WITHOUT ROWID;"
            "PRAGMA application_id=" +
            std::to_string(kApplicationId) + ";COMMIT;")
               .c_str());
    }

    upsert = std::make_unique<Statement>(db,
                                         "INSERT INTO prefs(key, kind, value) VALUES(?1, ?2, ?3) "
                                         "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value");
    remove = std::make_unique<Statement>(db, "DELETE FROM prefs WHERE key = ?1");
    removeAll = std::make_unique<Statement>(db, "DELETE FROM prefs");
    Load();
  }

  void Load() {
    Statement all(db, "SELECT key, kind, value FROM prefs");
    int rc;
    while ((rc = sqlite3_step(all.get())) == SQLITE_ROW) {
      sqlite3_stmt* s = all.get();
      std::string key(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)), sqlite3_column_bytes(s, 0));
      int kind = sqlite3_column_int(s, 1);
      if (kind == kInt) {
        sqlite3_int64 v = sqlite3_column_int64(s, 2);
        if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max()) {
          Log::Error("Preference store: the entry " + key + " holds a number out of range; ignored");
          continue;
        }
        values.insert_or_assign(key, static_cast<int32_t>(v));
      } else if (kind == kFloat) {
        values.insert_or_assign(key, static_cast<float>(sqlite3_column_double(s, 2)));
      } else if (kind == kText) {
        const unsigned char* text = sqlite3_column_text(s, 2);
        std::string v = text ? std::string(reinterpret_cast<const char*>(text), sqlite3_column_bytes(s, 2)) : "";
        values.insert_or_assign(key, std::move(v));
      } else {
        Log::Error("Preference store: the entry " + key + " has an unknown kind; ignored");
      }
    }
    if (rc != SQLITE_DONE) OpenFailure(db, rc, file, "read");
  }

  void Upsert(std::string_view key, const PreferenceValue& value) {
    sqlite3_stmt* s = upsert->get();
    sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    if (auto* i = std::get_if<int32_t>(&value)) {
      sqlite3_bind_int(s, 2, kInt);
      sqlite3_bind_int64(s, 3, *i);
    } else if (auto* f = std::get_if<float>(&value)) {
      sqlite3_bind_int(s, 2, kFloat);
      sqlite3_bind_double(s, 3, static_cast<double>(*f));
    } else {
      const std::string& text = std::get<std::string>(value);
      sqlite3_bind_int(s, 2, kText);
      sqlite3_bind_text(s, 3, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    }
    Run(*upsert, key);
  }

  void Remove(std::string_view key) {
    sqlite3_bind_text(remove->get(), 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    Run(*remove, key);
  }

  void Remember(std::string_view key, PreferenceValue value) {
    auto it = values.find(key);
    if (it != values.end())
      it->second = std::move(value);
    else
      values.emplace(std::string(key), std::move(value));
  }

  void Plain(const char* sql, std::string_view what) {
    if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
      throw PreferenceStoreError("Preference store: " + std::string(what) +
                                 " could not be kept: " + sqlite3_errmsg(db));
  }

  void Run(const Statement& statement, std::string_view key) {
    sqlite3_stmt* s = statement.get();
    int rc = sqlite3_step(s);
    std::string message = rc == SQLITE_DONE ? "" : sqlite3_errmsg(db);
    sqlite3_reset(s);
    sqlite3_clear_bindings(s);
    if (rc != SQLITE_DONE)
      throw PreferenceStoreError("Preference store: " + std::string(key) + " could not be kept: " + message);
  }
};

std::unique_ptr<SqlitePreferenceStore> SqlitePreferenceStore::Open(const fs::path& folder) {
  std::error_code ec;
  fs::create_directories(folder, ec);
  if (ec)
    throw PreferenceStoreError("The preference store folder " + folder.string() + " cannot be made: " + ec.message());
  auto impl = std::make_unique<Impl>();
  impl->lock = std::make_unique<LockFile>(folder / kLockFileName);
  impl->file = folder / kFileName;
  try {
    impl->OpenDatabase();
  } catch (const Damaged& damage) {
    auto fresh = std::make_unique<Impl>();
    fresh->lock = std::move(impl->lock);
    fresh->file = impl->file;
    impl.reset();  // closes the damaged database before it moves
    fs::path aside = SetAside(fresh->file);
    Log::Error("Preference store " + fresh->file.string() + " is damaged (" + damage.what() + "); kept it as " +
               aside.filename().string() + " and started a fresh store");
    impl = std::move(fresh);
    try {
      impl->OpenDatabase();
    } catch (const Damaged& again) {
      throw PreferenceStoreError("A fresh preference store cannot be made in " + folder.string() + ": " + again.what());
    }
  }
  return std::unique_ptr<SqlitePreferenceStore>(new SqlitePreferenceStore(std::move(impl)));
}

SqlitePreferenceStore::SqlitePreferenceStore(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
SqlitePreferenceStore::~SqlitePreferenceStore() = default;

const fs::path& SqlitePreferenceStore::file() const { return impl_->file; }

std::optional<PreferenceValue> SqlitePreferenceStore::Find(std::string_view key) const {
  auto it = impl_->values.find(key);
  if (it == impl_->values.end()) return std::nullopt;
  return it->second;
}

void SqlitePreferenceStore::Set(std::string_view key, PreferenceValue value) {
  impl_->Upsert(key, value);
  impl_->Remember(key, std::move(value));
}

void SqlitePreferenceStore::DeleteKey(std::string_view key) {
  impl_->Remove(key);
  auto it = impl_->values.find(key);
  if (it != impl_->values.end()) impl_->values.erase(it);
}

void SqlitePreferenceStore::DeleteAll() {
  impl_->Run(*impl_->removeAll, "every key");
  impl_->values.clear();
}

void SqlitePreferenceStore::Commit(const PreferenceChanges& changes) {
  impl_->Plain("BEGIN IMMEDIATE", "the changes");
  try {
    if (changes.deleteAll) impl_->Run(*impl_->removeAll, "every key");
    for (const auto& [key, value] : changes.writes) {
      if (value)
        impl_->Upsert(key, *value);
      else
        impl_->Remove(key);
    }
    impl_->Plain("COMMIT", "the changes");
  } catch (...) {
    sqlite3_exec(impl_->db, "ROLLBACK", nullptr, nullptr, nullptr);
    throw;
  }
  // The copy in memory follows only once the whole set is stored.
  if (changes.deleteAll) impl_->values.clear();
  for (const auto& [key, value] : changes.writes) {
    if (value) {
      impl_->Remember(key, *value);
    } else if (auto it = impl_->values.find(key); it != impl_->values.end()) {
      impl_->values.erase(it);
    }
  }
}

}  // namespace engine
