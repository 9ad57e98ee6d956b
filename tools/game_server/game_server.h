#pragma once

#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "game_server_store.h"
#include "platform/json/json.h"

// The stand-in game server: the game's protocol under "/apix", each player's
// pushed progress and mails in a SQLite file. Protocol logic lives here; the
// HTTP front (game_server_http.h) and tests call Respond.
namespace game_server {

using Fields = std::vector<std::pair<std::string, std::string>>;

// A scripted fault for the next request(s) of one protocol.
struct Fault {
  int httpStatus = 200;
  std::optional<std::string> body;                // replaces the whole body ("" gives an empty 200)
  std::optional<std::string> status;              // replaces "status" (a refusal: "1")
  std::optional<json::Value> data;                // replaces "data" (a text, null...)
  json::Value dataPatch = json::Value::object();  // members set in the "data" object
  double delaySeconds = 0;                        // the reply waits this long
  bool handled = true;                            // false: the request is not acted on at all
  bool dropConnection = false;                    // no reply: the connection closes
  int times = 1;                                  // requests it applies to; -1 for ever
};

struct Reply {
  int httpStatus = 200;
  std::string body;
  double delaySeconds = 0;
  bool dropConnection = false;
};

// A request as it arrived, with the value of any "token" field blanked.
struct LoggedRequest {
  std::string protocol;
  Fields fields;
  std::string Field(const std::string& name) const;
};

struct ServerOptions {
  // Keeps listing a force-set mail after the client reported it applied.
  bool keepListingAppliedForceSet = false;
};

class GameServer {
 public:
  using Options = ServerOptions;

  explicit GameServer(const std::filesystem::path& database, Options options = {});
  GameServer(const std::filesystem::path& database, Options options, std::function<std::string()> clock);

  // Answers one request (thread-safe): the protocol's reply with the next
  // scripted fault of that protocol applied. An unknown protocol is a 404.
  Reply Respond(const std::string& protocol, const Fields& fields);

  void AddFault(const std::string& protocol, Fault fault);
  void ClearFaults();
  std::vector<LoggedRequest> Requests() const;
  // Called with one line per request (protocol and fields, token blanked).
  void SetLogger(std::function<void(const std::string&)> logger);

  // The store, for commands and tests (not while requests run on other threads).
  Store& store() { return store_; }
  // "yyyy/MM/dd HH:mm:ss" in UTC now (or the clock given).
  std::string Now() const;

 private:
  json::Value Handle(const std::string& protocol, const Fields& fields, bool& known);
  json::Value LoginByDevice(const Fields& f);
  json::Value LoginByCloud(const Fields& f);
  json::Value Push(const Fields& f);
  json::Value MailList(const Fields& f);
  json::Value HasMail(const Fields& f);
  json::Value MailAction(const std::string& protocol, const Fields& f);
  json::Value Tester(const Fields& f);
  // The account of a request's "user_id" when the request's device is bound to it.
  std::optional<User> RequestUser(const Fields& f);
  json::Value LoginReply(const User& user, const Fields& f, bool deviceChanged);
  std::vector<Mail> Listed(int64_t userId);

  mutable std::mutex mutex_;
  Store store_;
  Options options_;
  std::function<std::string()> clock_;
  std::map<std::string, std::deque<Fault>> faults_;
  std::vector<LoggedRequest> requests_;
  std::function<void(const std::string&)> logger_;
};

}  // namespace game_server
