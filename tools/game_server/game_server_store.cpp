/*
 * Keeps accounts, device bindings, mails and per-player mail states in SQLite through one
 * connection that the Store owns. The constructor opens the file and creates missing tables. The
 * other methods each prepare a short-lived Statement, bind its values in the order of the question
 * marks, step it and copy the columns out before the statement is finalized. SQLite failures while
 * preparing or stepping surface as std::runtime_error, whereas a row that is not there gives an
 * empty optional, 0, an empty string or default flags.
 */
#include "game_server_store.h"

#include <stdexcept>

namespace game_server {

namespace {

// Runs at each open, and IF NOT EXISTS leaves existing tables and their rows alone. social_id may
// be NULL because UNIQUE lets any number of NULLs coexist, so many accounts can go without a
// social id, while two empty strings would collide.
constexpr const char* kSchema = R"sql(
CREATE TABLE IF NOT EXISTS users(
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  social_id TEXT UNIQUE,
  full_name TEXT NOT NULL DEFAULT '',
  all_data TEXT NOT NULL DEFAULT '',
  last_time_sync TEXT NOT NULL DEFAULT '',
  last_device TEXT NOT NULL DEFAULT '',
  other_info TEXT NOT NULL DEFAULT '',
  sync_history TEXT NOT NULL DEFAULT '');
CREATE TABLE IF NOT EXISTS devices(
  device_id TEXT PRIMARY KEY,
  user_id INTEGER NOT NULL,
  device_name TEXT NOT NULL DEFAULT '');
CREATE TABLE IF NOT EXISTS mails(
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  user_id INTEGER NOT NULL DEFAULT 0,
  title TEXT NOT NULL DEFAULT '',
  content TEXT NOT NULL DEFAULT '',
  time_send TEXT NOT NULL DEFAULT '',
  sent_by TEXT NOT NULL DEFAULT '',
  expire_time TEXT NOT NULL DEFAULT '',
  email_type INTEGER NOT NULL DEFAULT 0,
  gift TEXT NOT NULL DEFAULT '',
  tracking_location TEXT NOT NULL DEFAULT '');
CREATE TABLE IF NOT EXISTS mail_states(
  mail_id INTEGER NOT NULL,
  user_id INTEGER NOT NULL,
  is_read INTEGER NOT NULL DEFAULT 0,
  claimed INTEGER NOT NULL DEFAULT 0,
  done INTEGER NOT NULL DEFAULT 0,
  PRIMARY KEY(mail_id, user_id));
CREATE TABLE IF NOT EXISTS testers(device_id TEXT PRIMARY KEY);
)sql";

// NULL becomes an empty string. The text is fetched before its byte count, since
// sqlite3_column_text may convert the value and the count must describe the converted form. Using
// the count also keeps any zero bytes inside the text.
std::string Column(sqlite3_stmt* s, int i) {
  const unsigned char* text = sqlite3_column_text(s, i);
  return text ? std::string(reinterpret_cast<const char*>(text), sqlite3_column_bytes(s, i)) : std::string();
}

}  // namespace

// A prepared statement with its parameters bound in order.
class Store::Statement {
 public:
  // SQLite copies the SQL while preparing, so callers may pass the c_str() of a temporary string.
  // When preparing fails stmt_ stays null, so throwing here, which skips the destructor, leaves
  // nothing to finalize.
  Statement(sqlite3* db, const char* sql) : db_(db) {
    if (sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr) != SQLITE_OK)
      throw std::runtime_error(std::string("game server store: ") + sqlite3_errmsg(db));
  }
  ~Statement() { sqlite3_finalize(stmt_); }
  Statement& Bind(const std::string& v) {
    // SQLite numbers parameters from 1, hence the increment before use. SQLITE_TRANSIENT makes
    // SQLite take its own copy, so the caller's string may go away before Step.
    sqlite3_bind_text(stmt_, ++index_, v.data(), static_cast<int>(v.size()), SQLITE_TRANSIENT);
    return *this;
  }
  Statement& Bind(int64_t v) {
    sqlite3_bind_int64(stmt_, ++index_, v);
    return *this;
  }
  // True while a row is there.
  bool Step() {
    // Statements that return no rows, such as INSERT, do their whole work in this one call and
    // come back as SQLITE_DONE, so their callers ignore the false.
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    throw std::runtime_error(std::string("game server store: ") + sqlite3_errmsg(db_));
  }
  sqlite3_stmt* get() const { return stmt_; }

 private:
  sqlite3* db_;
  sqlite3_stmt* stmt_ = nullptr;
  int index_ = 0;
};

Store::Store(const std::filesystem::path& file) {
  // FULLMUTEX makes SQLite serialize calls on this connection, so several threads can share it.
  if (sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                      nullptr) != SQLITE_OK) {
    // A failed open usually still yields a handle, which holds the error text and has to be
    // closed. The message is copied first because closing frees it, and the destructor does not
    // run after a constructor throws.
    const std::string message = db_ ? sqlite3_errmsg(db_) : "out of memory";
    sqlite3_close_v2(db_);
    db_ = nullptr;
    throw std::runtime_error("cannot open " + file.string() + ": " + message);
  }
  // Set before the first statement, so that switching the journal mode and creating the tables
  // also wait up to 5 seconds for another process's lock.
  sqlite3_busy_timeout(db_, 5000);
  Exec("PRAGMA journal_mode=WAL");
  Exec(kSchema);
}

Store::~Store() {
  if (db_) sqlite3_close_v2(db_);
}

void Store::Exec(const char* sql) {
  char* error = nullptr;
  if (sqlite3_exec(db_, sql, nullptr, nullptr, &error) != SQLITE_OK) {
    // The text was allocated by SQLite, so it is copied before being freed and only then thrown.
    const std::string message = error ? error : "unknown error";
    sqlite3_free(error);
    throw std::runtime_error("game server store: " + message);
  }
}

namespace {
// ReadUser reads these columns by position, so the list and its indexes 0 to 7 must change
// together. COALESCE turns the NULL of an account without a social id back into an empty string.
constexpr const char* kUserColumns =
    "SELECT id, COALESCE(social_id, ''), full_name, all_data, last_time_sync, last_device, other_info, sync_history "
    "FROM users ";

User ReadUser(sqlite3_stmt* s) {
  User u;
  u.id = sqlite3_column_int64(s, 0);
  u.socialId = Column(s, 1);
  u.fullName = Column(s, 2);
  u.allData = Column(s, 3);
  u.lastTimeSync = Column(s, 4);
  u.lastDevice = Column(s, 5);
  u.otherInfo = Column(s, 6);
  u.syncHistory = Column(s, 7);
  return u;
}

// ReadMail depends on this order in the same way, with indexes 0 to 9.
constexpr const char* kMailColumns =
    "SELECT id, user_id, title, content, time_send, sent_by, expire_time, email_type, gift, tracking_location "
    "FROM mails ";

Mail ReadMail(sqlite3_stmt* s) {
  Mail m;
  m.id = sqlite3_column_int64(s, 0);
  m.userId = sqlite3_column_int64(s, 1);
  m.title = Column(s, 2);
  m.content = Column(s, 3);
  m.timeSend = Column(s, 4);
  m.sentBy = Column(s, 5);
  m.expireTime = Column(s, 6);
  m.type = sqlite3_column_int(s, 7);
  m.gift = Column(s, 8);
  m.trackingLocation = Column(s, 9);
  return m;
}
}  // namespace

std::optional<User> Store::FindUser(int64_t id) {
  Statement s(db_, (std::string(kUserColumns) + "WHERE id = ?").c_str());
  s.Bind(id);
  if (!s.Step()) return std::nullopt;
  return ReadUser(s.get());
}

std::optional<User> Store::FindUserBySocialId(const std::string& socialId) {
  // Both CreateUser and SaveUser store an empty social id as NULL, so looking up an empty string
  // does not find such accounts.
  Statement s(db_, (std::string(kUserColumns) + "WHERE social_id = ?").c_str());
  s.Bind(socialId);
  if (!s.Step()) return std::nullopt;
  return ReadUser(s.get());
}

int64_t Store::CreateUser(const std::string& socialId, const std::string& fullName) {
  // NULLIF stores an empty social id as NULL, which keeps the UNIQUE rule from rejecting the
  // second account without one. A social id already in use makes Step throw.
  Statement s(db_, "INSERT INTO users(social_id, full_name) VALUES(NULLIF(?, ''), ?)");
  s.Bind(socialId).Bind(fullName).Step();
  // The value belongs to this connection, so inserts by another process do not affect it.
  return sqlite3_last_insert_rowid(db_);
}

// Overwrites every column except the id, so pass a User that was read in full; fields left at
// their defaults would erase the stored ones. An id that matches no row changes nothing and raises
// no error.
void Store::SaveUser(const User& u) {
  Statement s(db_,
              "UPDATE users SET social_id = NULLIF(?, ''), full_name = ?, all_data = ?, last_time_sync = ?, "
              "last_device = ?, other_info = ?, sync_history = ? WHERE id = ?");
  s.Bind(u.socialId).Bind(u.fullName).Bind(u.allData).Bind(u.lastTimeSync).Bind(u.lastDevice).Bind(u.otherInfo);
  s.Bind(u.syncHistory);
  s.Bind(u.id).Step();
}

std::vector<User> Store::Users() {
  Statement s(db_, (std::string(kUserColumns) + "ORDER BY id").c_str());
  std::vector<User> out;
  while (s.Step()) out.push_back(ReadUser(s.get()));
  return out;
}

int64_t Store::DeviceUser(const std::string& deviceId) {
  Statement s(db_, "SELECT user_id FROM devices WHERE device_id = ?");
  s.Bind(deviceId);
  // 0 can stand for "not bound" because AUTOINCREMENT ids start at 1.
  return s.Step() ? sqlite3_column_int64(s.get(), 0) : 0;
}

void Store::BindDevice(const std::string& deviceId, int64_t userId, const std::string& deviceName) {
  // A device has one row, so binding it again moves it to the new account and replaces its name.
  // An account may have many devices.
  Statement s(db_,
              "INSERT INTO devices(device_id, user_id, device_name) VALUES(?, ?, ?) "
              "ON CONFLICT(device_id) DO UPDATE SET user_id = excluded.user_id, device_name = excluded.device_name");
  s.Bind(deviceId).Bind(userId).Bind(deviceName).Step();
}

std::string Store::DeviceName(const std::string& deviceId) {
  Statement s(db_, "SELECT device_name FROM devices WHERE device_id = ?");
  s.Bind(deviceId);
  return s.Step() ? Column(s.get(), 0) : std::string();
}

std::vector<std::string> Store::Devices(int64_t userId) {
  Statement s(db_, "SELECT device_id FROM devices WHERE user_id = ? ORDER BY device_id");
  s.Bind(userId);
  std::vector<std::string> out;
  while (s.Step()) out.push_back(Column(s.get(), 0));
  return out;
}

// The id in the argument is ignored; the one SQLite assigns is returned.
int64_t Store::AddMail(const Mail& m) {
  Statement s(db_,
              "INSERT INTO mails(user_id, title, content, time_send, sent_by, expire_time, email_type, gift, "
              "tracking_location) VALUES(?, ?, ?, ?, ?, ?, ?, ?, ?)");
  s.Bind(m.userId).Bind(m.title).Bind(m.content).Bind(m.timeSend).Bind(m.sentBy).Bind(m.expireTime);
  s.Bind(static_cast<int64_t>(m.type)).Bind(m.gift).Bind(m.trackingLocation).Step();
  return sqlite3_last_insert_rowid(db_);
}

std::vector<Mail> Store::MailsFor(int64_t userId) {
  Statement s(db_, (std::string(kMailColumns) + "WHERE user_id = ? OR user_id = 0 ORDER BY id").c_str());
  s.Bind(userId);
  std::vector<Mail> out;
  while (s.Step()) out.push_back(ReadMail(s.get()));
  return out;
}

std::optional<Mail> Store::FindMail(int64_t mailId) {
  Statement s(db_, (std::string(kMailColumns) + "WHERE id = ?").c_str());
  s.Bind(mailId);
  if (!s.Step()) return std::nullopt;
  return ReadMail(s.get());
}

// No row means that the player has not touched the mail yet, and the default state with all flags
// false is returned.
MailState Store::State(int64_t mailId, int64_t userId) {
  Statement s(db_, "SELECT is_read, claimed, done FROM mail_states WHERE mail_id = ? AND user_id = ?");
  s.Bind(mailId).Bind(userId);
  MailState state;
  if (s.Step()) {
    state.read = sqlite3_column_int(s.get(), 0) != 0;
    state.claimed = sqlite3_column_int(s.get(), 1) != 0;
    state.done = sqlite3_column_int(s.get(), 2) != 0;
  }
  return state;
}

// Replaces all three flags at once, so to change one of them, start from the result of State. The
// row is keyed by mail and player, which lets a mail for everyone keep separate flags for each
// player.
void Store::SetState(int64_t mailId, int64_t userId, const MailState& state) {
  Statement s(db_,
              "INSERT INTO mail_states(mail_id, user_id, is_read, claimed, done) VALUES(?, ?, ?, ?, ?) "
              "ON CONFLICT(mail_id, user_id) DO UPDATE SET is_read = excluded.is_read, claimed = excluded.claimed, "
              "done = excluded.done");
  s.Bind(mailId).Bind(userId).Bind(int64_t{state.read}).Bind(int64_t{state.claimed}).Bind(int64_t{state.done});
  s.Step();
}

bool Store::IsTester(const std::string& deviceId) {
  Statement s(db_, "SELECT 1 FROM testers WHERE device_id = ?");
  s.Bind(deviceId);
  return s.Step();
}

void Store::AddTester(const std::string& deviceId) {
  // Adding a device that is already listed does nothing.
  Statement s(db_, "INSERT OR IGNORE INTO testers(device_id) VALUES(?)");
  s.Bind(deviceId).Step();
}

}  // namespace game_server
