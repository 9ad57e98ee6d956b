#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "foundation/crypto/encrypt_utils.h"
#include "support/temp_dir.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

// Runs the built tool with these arguments (no shell); its exit code.
int RunTool(std::vector<std::string> args) {
  args.insert(args.begin(), HOTEL_CIPHER_TOOL);
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return -1;
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string Read(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(HotelCipherTool, AgreesWithTheGamesCipher) {
  testing_support::TempDir dir;
  const std::string json = "{\n  \"name\": \"Khách sạn\",\n  \"heartMax\": 5\n}\n";
  const fs::path source = dir.Write("table.json", json);
  const fs::path enciphered = dir.path() / "out" / "game_config" / "table.json";
  ASSERT_EQ(RunTool({"encrypt", source.string(), enciphered.string()}), 0);
  EXPECT_EQ(EncryptUtils::DecryptStringDefault(Read(enciphered)), json);
  EXPECT_EQ(Read(enciphered), EncryptUtils::EncryptStringDefault(json)) << "one line of Base64, nothing added";

  const fs::path fromGame = dir.Write("game.txt", EncryptUtils::EncryptStringDefault("{}"));
  ASSERT_EQ(RunTool({"decrypt", fromGame.string(), (dir.path() / "plain.json").string()}), 0);
  EXPECT_EQ(Read(dir.path() / "plain.json"), "{}");
}

TEST(HotelCipherTool, FailuresLeaveNoOutput) {
  testing_support::TempDir dir;
  const fs::path notCipher = dir.Write("plain.json", "{\"a\":1}");
  const fs::path out = dir.path() / "out.json";
  EXPECT_EQ(RunTool({"decrypt", notCipher.string(), out.string()}), 1);
  EXPECT_EQ(RunTool({"encrypt", (dir.path() / "missing").string(), out.string()}), 1);
  EXPECT_EQ(RunTool({"shuffle", notCipher.string(), out.string()}), 2);
  EXPECT_EQ(RunTool({"encrypt", notCipher.string()}), 2);
  EXPECT_FALSE(fs::exists(out));
}

}  // namespace
