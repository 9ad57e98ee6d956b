#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace game_server {

// One player account.
struct User {
  int64_t id = 0;
  std::string socialId;  // "" for a device account
  std::string fullName;
  std::string allData;       // JSON object: preference key -> stored text
  std::string lastTimeSync;  // of the last accepted push; "" before any
  std::string lastDevice;    // the device that made that push
  std::string otherInfo;     // JSON object {"device_name": ...} of that device
  std::string syncHistory;   // JSON array of the "last_time_sync" texts handed out, newest last
};

// One mail. `userId` 0 is a mail for every player.
struct Mail {
  int64_t id = 0;
  int64_t userId = 0;
  std::string title, content, timeSend, sentBy, expireTime;
  int type = 0;
  std::string gift;
  std::string trackingLocation;
};

// A mail as one player sees it.
struct MailState {
  bool read = false;
  bool claimed = false;
  bool done = false;  // a force-set mail whose application the client reported
};

// The stand-in server's SQLite file: accounts, the devices bound to them,
// mails and each player's mail states. Every value goes through bound
// parameters. Several processes may open one file (the server and the
// add-mail command): WAL journal, and writers wait for each other.
class Store {
 public:
  // Raises std::runtime_error when the file cannot be opened or set up.
  explicit Store(const std::filesystem::path& file);
  ~Store();
  Store(const Store&) = delete;
  Store& operator=(const Store&) = delete;

  std::optional<User> FindUser(int64_t id);
  std::optional<User> FindUserBySocialId(const std::string& socialId);
  int64_t CreateUser(const std::string& socialId, const std::string& fullName);
  void SaveUser(const User& user);
  std::vector<User> Users();

  // The account a device is bound to (0 when none) and its name.
  int64_t DeviceUser(const std::string& deviceId);
  void BindDevice(const std::string& deviceId, int64_t userId, const std::string& deviceName);
  std::string DeviceName(const std::string& deviceId);
  std::vector<std::string> Devices(int64_t userId);

  int64_t AddMail(const Mail& mail);
  // The player's own mails and the mails for everyone, oldest first.
  std::vector<Mail> MailsFor(int64_t userId);
  std::optional<Mail> FindMail(int64_t mailId);
  MailState State(int64_t mailId, int64_t userId);
  void SetState(int64_t mailId, int64_t userId, const MailState& state);

  bool IsTester(const std::string& deviceId);
  void AddTester(const std::string& deviceId);

 private:
  class Statement;
  void Exec(const char* sql);

  sqlite3* db_ = nullptr;
};

}  // namespace game_server
