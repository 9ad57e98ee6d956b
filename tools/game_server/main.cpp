// The stand-in game server: the game's server protocol under "/apix" on a
// loopback address, each player's pushed progress and mails in one SQLite
// file. Every request is written to standard output, one line each (the
// social token left out).
//
//   hotel_game_server [serve] [--db FILE] [--host 127.0.0.1] [--port 8766]
//   hotel_game_server add-mail [--db FILE] [--user ID] --title TEXT [--content TEXT]
//                     [--type normal|gift|important|forceset|forceset-no-confirm]
//                     [--sender TEXT] [--gift JSON] [--expire "yyyy/MM/dd HH:mm:ss"]
//   hotel_game_server users [--db FILE]
//   hotel_game_server add-tester DEVICE_ID [--db FILE]
//
// --port 0 takes any free port; the first line written names the address.
// A mail without --user goes to every player.

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "build/build_settings.h"
#include "game_server.h"
#include "game_server_http.h"
#include "platform/json/json.h"
#include "platform/net/url_policy.h"

namespace fs = std::filesystem;

namespace {

// Returns 2, the exit code for wrong usage, so callers can return its result directly; failures at
// run time exit with 1. A null message prints just the usage text.
int Usage(const char* message) {
  if (message) std::fprintf(stderr, "hotel_game_server: %s\n", message);
  std::fprintf(stderr,
               "usage: hotel_game_server [serve] [--db FILE] [--host 127.0.0.1] [--port %d]\n"
               "       hotel_game_server add-mail [--db FILE] [--user ID] --title TEXT [--content TEXT]\n"
               "                         [--type normal|gift|important|forceset|forceset-no-confirm]\n"
               "                         [--sender TEXT] [--gift JSON] [--expire \"yyyy/MM/dd HH:mm:ss\"]\n"
               "       hotel_game_server users [--db FILE]\n"
               "       hotel_game_server add-tester DEVICE_ID [--db FILE]\n",
               build_settings::kGameServerPort);
  return 2;
}

fs::path DefaultDatabase() {
  const char* data = std::getenv("XDG_DATA_HOME");
  const char* home = std::getenv("HOME");
  // An XDG_DATA_HOME that is set but empty counts as unset. With HOME=/home/me and no
  // XDG_DATA_HOME the result is /home/me/.local/share/hotel-game-server/game_server.db.
  const fs::path base = data && *data ? fs::path(data) : fs::path(home ? home : ".") / ".local/share";
  return base / "hotel-game-server" / "game_server.db";
}

// The whole text must be a number: "12" gives 12, while "12x" and an empty text return false.
// `out` is written even on failure.
bool ParseInt(const std::string& text, long long& out) {
  char* end = nullptr;
  out = std::strtoll(text.c_str(), &end, 10);
  return !text.empty() && end && !*end;
}

int Serve(const fs::path& db, const std::string& host, int port) {
  // Checked before the GameServer is made, so a refused host does not open the database.
  if (!net::IsLoopbackHost(host)) return Usage("the host must be a loopback address");
  game_server::GameServer server(db);
  server.SetLogger([](const std::string& line) {
    std::printf("%s\n", line.c_str());
    // Output to a pipe or file is buffered in blocks, so without the flush a watching process
    // would see lines late.
    std::fflush(stdout);
  });
  // Declared after the server so that it is destroyed first: its handlers hold a reference to the
  // server, and its destructor joins the listening thread.
  game_server::HttpFront http(server, host, port);
  if (!http.ok()) {
    std::fprintf(stderr, "hotel_game_server: cannot listen on %s:%d\n", host.c_str(), port);
    return 1;
  }
  // BaseUrl holds the port really bound, which is how a caller that passed --port 0 learns the
  // address.
  std::printf("game server on %s (data: %s)\n", http.BaseUrl().c_str(), db.c_str());
  std::fflush(stdout);
  http.Wait();
  return 0;
}

// Checks every option before opening the store, so a refused mail leaves the database untouched.
int AddMail(const fs::path& db, const std::map<std::string, std::string>& o) {
  // The numbers are what the mail's email_type column stores; 3 and 4 are tested again below to
  // decide the shape of the gift.
  static const std::map<std::string, int> kTypes = {
      {"normal", 0}, {"gift", 1}, {"important", 2}, {"forceset", 3}, {"forceset-no-confirm", 4}};
  game_server::Mail mail;
  auto get = [&](const char* key, const char* fallback) {
    auto it = o.find(key);
    return it == o.end() ? std::string(fallback) : it->second;
  };
  auto type = kTypes.find(get("type", "normal"));
  if (type == kTypes.end()) return Usage("unknown mail type");
  mail.type = type->second;
  mail.title = get("title", "");
  if (mail.title.empty()) return Usage("a mail needs --title");
  mail.content = get("content", "");
  mail.sentBy = get("sender", "Hotel team");
  mail.gift = get("gift", "");
  mail.expireTime = get("expire", "");
  long long user = 0;
  // The default 0 addresses the mail to every player.
  if (!ParseInt(get("user", "0"), user) || user < 0) return Usage("--user is a player id");
  mail.userId = user;
  if (!mail.gift.empty()) {
    try {
      const json::Value gift = json::Parse(mail.gift);
      const bool forceSet = mail.type == 3 || mail.type == 4;
      // The gift is checked for its outer shape alone: force-set mails carry an object, the other
      // types an array. The contents go into the store as given.
      if (forceSet ? !gift.is_object() : !gift.is_array())
        return Usage(forceSet ? "a force-set mail's --gift is an object {\"reward\": [...], \"res\": [...]}"
                              : "--gift is an array of rewards [{\"type\": 1, \"number\": 5}]");
    } catch (const json::JsonError&) {
      return Usage("--gift is not JSON");
    }
  }
  game_server::GameServer server(db);
  // The send time comes from the server object, not from an option, so the GameServer is made
  // before the mail is stored.
  mail.timeSend = server.Now();
  std::printf("mail %lld added\n", static_cast<long long>(server.store().AddMail(mail)));
  return 0;
}

int Users(const fs::path& db) {
  game_server::GameServer server(db);
  for (const game_server::User& u : server.store().Users()) {
    std::printf("user %lld%s%s last push %s devices:", static_cast<long long>(u.id),
                u.socialId.empty() ? "" : " social ", u.socialId.c_str(),
                u.lastTimeSync.empty() ? "never" : u.lastTimeSync.c_str());
    for (const std::string& d : server.store().Devices(u.id)) std::printf(" %s", d.c_str());
    std::printf("\n");
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string command = "serve";
  // A first argument starting with "-" is an option, so `--port 9000` alone still means serve.
  if (!args.empty() && !args[0].starts_with("-")) {
    command = args[0];
    args.erase(args.begin());
  }
  std::string positional;
  std::map<std::string, std::string> options;
  for (size_t i = 0; i < args.size(); ++i) {
    // The comma operator drops the 2 from Usage, so asking for help exits with 0. An argument
    // taken as an option's value never gets here, so `--title --help` makes "--help" the title.
    if (args[i] == "--help" || args[i] == "-h") return Usage(nullptr), 0;
    if (!args[i].starts_with("--")) {
      if (!positional.empty()) return Usage("too many arguments");
      positional = args[i];
      continue;
    }
    if (i + 1 >= args.size()) return Usage("an option needs a value");
    // Stored without the two dashes; when an option is repeated the last value wins.
    options[args[i].substr(2)] = args[i + 1];
    ++i;
  }
  const fs::path db = options.count("db") ? fs::path(options["db"]) : DefaultDatabase();
  // A failure to create the folder is not reported here; opening the database then fails and gives
  // the message.
  std::error_code ec;
  if (db.has_parent_path()) fs::create_directories(db.parent_path(), ec);
  try {
    if (command == "serve") {
      long long port = build_settings::kGameServerPort;
      // Without --port the build setting stands. The range is checked before the value is narrowed
      // to int.
      if (options.count("port") && (!ParseInt(options["port"], port) || port < 0 || port > 65535))
        return Usage("the port is a number from 0 to 65535");
      return Serve(db, options.count("host") ? options["host"] : "127.0.0.1", static_cast<int>(port));
    }
    if (command == "add-mail") return AddMail(db, options);
    if (command == "users") return Users(db);
    if (command == "add-tester") {
      if (positional.empty()) return Usage("add-tester needs a device id");
      // The temporary GameServer lives until the end of this statement, so the store it hands out
      // is still open during AddTester.
      game_server::GameServer(db).store().AddTester(positional);
      std::printf("device %s is a developer device\n", positional.c_str());
      return 0;
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "hotel_game_server: %s\n", e.what());
    return 1;
  }
  return Usage("unknown command");
}
