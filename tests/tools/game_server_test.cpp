// The stand-in game server as a person runs it: served on a port, a mail
// put in with its command while it runs, listed to the player.

#include <gtest/gtest.h>
#include <httplib.h>

#include <string>

#include "platform/json/json.h"
#include "support/temp_dir.h"
#include "support/tool_process.h"
#include "tools/run_tool.h"

namespace {

// The built server on a free port, ended with the test; its request log is read.
class GameServerProcess {
 public:
  // Port 0 lets the system pick a free port, so the real one is known only from the first line the
  // server prints. The constructor waits for that line; if the output ends without it, the port
  // stays 0 and the tests stop at their first check.
  explicit GameServerProcess(const std::string& db) : process_({HOTEL_GAME_SERVER_TOOL, "--db", db, "--port", "0"}) {
    // "game server on http://127.0.0.1:<port>/apix (data: ...)"
    port_ = testing_support::LoopbackPortIn(process_.NextLine());
  }
  int port() const { return port_; }
  std::string NextLine() { return process_.NextLine(); }

 private:
  testing_support::ToolProcess process_;
  int port_ = 0;
};

// The add-mail command is given the same database file as the running server, which is how the
// mail reaches the player without a restart.
TEST(GameServerToolTest, AMailPutInWhileItRunsIsListedAndEveryRequestIsLogged) {
  testing_support::TempDir dir;
  const std::string db = (dir.path() / "server.db").string();
  GameServerProcess server(db);
  ASSERT_GT(server.port(), 0) << "the server did not start";
  httplib::Client client("127.0.0.1", server.port());
  auto login = client.Post("/apix/user_login_by_device_id",
                           "device_id=machine-1&username=machine-1&user_id=0&client_info=%7B%7D&basic_info=%7B%7D",
                           "application/x-www-form-urlencoded");
  // The result is empty when no reply came, so it is checked before the body is read.
  ASSERT_TRUE(login);
  const json::Value reply = json::Parse(login->body);
  EXPECT_EQ(reply["status"], "0");
  EXPECT_EQ(reply["data"]["need_force_push"], 1) << "a new player pushes everything first";
  // The server assigns the id; the mail and the listing below must both use it.
  const std::string user = std::to_string(reply["data"]["user_id"].get<int>());
  // The constructor has already taken the start line, so the next one belongs to the login.
  EXPECT_NE(server.NextLine().find("user_login_by_device_id device_id=machine-1"), std::string::npos);

  EXPECT_EQ(
      testing_support::RunTool(HOTEL_GAME_SERVER_TOOL, {"add-mail", "--db", db, "--user", user, "--type", "gift",
                                                        "--title", "Welcome", "--gift", R"([{"type":1,"number":5}])"}),
      0);
  // "{}" is an object, so the command is refused with 2. The single mail in the list below shows
  // that nothing of it reached this player.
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

  // Same user id but another device, so only the device can be the reason for status "1".
  auto stranger =
      client.Post("/apix/email_user_get", "device_id=other&user_id=" + user, "application/x-www-form-urlencoded");
  ASSERT_TRUE(stranger);
  EXPECT_EQ(json::Parse(stranger->body)["status"], "1") << "a device lists only its own player's mail";
  EXPECT_EQ(testing_support::RunTool(HOTEL_GAME_SERVER_TOOL, {"serve", "--host", "0.0.0.0", "--db", db}), 2)
      << "loopback only";
}

TEST(GameServerToolTest, AddTesterMarksADeveloperDeviceWhileItRuns) {
  testing_support::TempDir dir;
  const std::string db = (dir.path() / "server.db").string();
  GameServerProcess server(db);
  ASSERT_GT(server.port(), 0) << "the server did not start";
  httplib::Client client("127.0.0.1", server.port());
  // Asks for the flag anew on each call. Without a reply it returns -1, which matches neither
  // expected value. EXPECT is used because ASSERT needs a function that returns void.
  auto flag = [&](const std::string& device) {
    auto reply =
        client.Post("/apix/utc", "device_id=" + device + "&os=Android&version=1", "application/x-www-form-urlencoded");
    EXPECT_TRUE(reply);
    return reply ? json::Parse(reply->body)["data"]["t"].get<int>() : -1;
  };
  EXPECT_EQ(flag("dev-1"), 0);
  // The same device goes from 0 to 1 on the running server, while dev-2 stays at 0: the mark holds
  // for the named device only.
  EXPECT_EQ(testing_support::RunTool(HOTEL_GAME_SERVER_TOOL, {"add-tester", "dev-1", "--db", db}), 0);
  EXPECT_EQ(flag("dev-1"), 1);
  EXPECT_EQ(flag("dev-2"), 0);
  EXPECT_EQ(testing_support::RunTool(HOTEL_GAME_SERVER_TOOL, {"add-tester", "--db", db}), 2) << "needs a device id";
}

}  // namespace
