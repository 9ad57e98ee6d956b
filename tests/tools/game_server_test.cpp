// The stand-in game server as a person runs it: served on a port, a mail
// put in with its command while it runs, listed to the player.

#include <gtest/gtest.h>
#include <httplib.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/json/json.h"
#include "support/temp_dir.h"
#include "tools/run_tool.h"

extern char** environ;

namespace {

// The built server on a free port, ended with the test; its output is kept.
class GameServerProcess {
 public:
  explicit GameServerProcess(const std::string& db) {
    int fds[2];
    if (pipe(fds) != 0) return;
    std::vector<std::string> args = {HOTEL_GAME_SERVER_TOOL, "--db", db, "--port", "0"};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    if (posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ) != 0) pid_ = 0;
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    out_ = fdopen(fds[0], "r");
    if (out_ && std::fgets(line_, sizeof line_, out_)) {
      // "game server on http://127.0.0.1:<port>/apix (data: ...)"
      const std::string text(line_);
      const size_t colon = text.find(':', text.find("127.0.0.1"));
      if (colon != std::string::npos) port_ = std::atoi(text.c_str() + colon + 1);
    }
  }
  ~GameServerProcess() {
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      waitpid(pid_, nullptr, 0);
    }
    if (out_) std::fclose(out_);
  }
  int port() const { return port_; }
  // The next line the server wrote.
  std::string NextLine() { return out_ && std::fgets(line_, sizeof line_, out_) ? std::string(line_) : std::string(); }

 private:
  pid_t pid_ = 0;
  FILE* out_ = nullptr;
  int port_ = 0;
  char line_[4096] = {};
};

TEST(GameServerToolTest, AMailPutInWhileItRunsIsListedAndEveryRequestIsLogged) {
  testing_support::TempDir dir;
  const std::string db = (dir.path() / "server.db").string();
  GameServerProcess server(db);
  ASSERT_GT(server.port(), 0) << "the server did not start";
  httplib::Client client("127.0.0.1", server.port());
  auto login = client.Post("/apix/user_login_by_device_id",
                           "device_id=machine-1&username=machine-1&user_id=0&client_info=%7B%7D&basic_info=%7B%7D",
                           "application/x-www-form-urlencoded");
  ASSERT_TRUE(login);
  const json::Value reply = json::Parse(login->body);
  EXPECT_EQ(reply["status"], "0");
  EXPECT_EQ(reply["data"]["need_force_push"], 1) << "a new player pushes everything first";
  const std::string user = std::to_string(reply["data"]["user_id"].get<int>());
  EXPECT_NE(server.NextLine().find("user_login_by_device_id device_id=machine-1"), std::string::npos);

  EXPECT_EQ(
      testing_support::RunTool(HOTEL_GAME_SERVER_TOOL, {"add-mail", "--db", db, "--user", user, "--type", "gift",
                                                        "--title", "Welcome", "--gift", R"([{"type":1,"number":5}])"}),
      0);
  EXPECT_EQ(testing_support::RunTool(HOTEL_GAME_SERVER_TOOL,
                                     {"add-mail", "--db", db, "--type", "gift", "--title", "Bad", "--gift", "{}"}),
            2)
      << "a gift's contents are an array";
  auto list = client.Post("/apix/email_user_get", "device_id=machine-1&user_id=" + user + "&username=x&login_type=0",
                          "application/x-www-form-urlencoded");
  ASSERT_TRUE(list);
  const json::Value mails = json::Parse(list->body);
  ASSERT_EQ(mails["data"].size(), 1u);
  EXPECT_EQ(mails["data"][0]["title"], "Welcome");
  EXPECT_EQ(mails["data"][0]["email_type"], 1);

  auto stranger =
      client.Post("/apix/email_user_get", "device_id=other&user_id=" + user, "application/x-www-form-urlencoded");
  ASSERT_TRUE(stranger);
  EXPECT_EQ(json::Parse(stranger->body)["status"], "1") << "a device lists only its own player's mail";
  EXPECT_EQ(testing_support::RunTool(HOTEL_GAME_SERVER_TOOL, {"serve", "--host", "0.0.0.0", "--db", db}), 2)
      << "loopback only";
}

}  // namespace
