/*
 * Runs the built cipher tool through its command line on files in a temporary folder and compares
 * it with EncryptUtils in both directions. What the tool enciphers must equal the game's own
 * result, and what the game enciphers must come back as plain text. Failing runs must return their
 * exit code and leave no output file.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "foundation/crypto/encrypt_utils.h"
#include "support/files.h"
#include "support/temp_dir.h"
#include "tools/run_tool.h"

namespace {

namespace fs = std::filesystem;

int RunTool(std::vector<std::string> args) { return testing_support::RunTool(HOTEL_CIPHER_TOOL, std::move(args)); }

TEST(HotelCipherTool, AgreesWithTheGamesCipher) {
  testing_support::TempDir dir;
  const std::string json = "{\n  \"name\": \"Khách sạn\",\n  \"heartMax\": 5\n}\n";
  const fs::path source = dir.Write("table.json", json);
  // Neither folder exists yet, so the tool has to create them.
  const fs::path enciphered = dir.path() / "out" / "game_config" / "table.json";
  ASSERT_EQ(RunTool({"encrypt", source.string(), enciphered.string()}), 0);
  EXPECT_EQ(EncryptUtils::DecryptStringDefault(testing_support::ReadFile(enciphered)), json);
  EXPECT_EQ(testing_support::ReadFile(enciphered), EncryptUtils::EncryptStringDefault(json))
      << "one line of Base64, nothing added";

  const fs::path fromGame = dir.Write("game.txt", EncryptUtils::EncryptStringDefault("{}"));
  ASSERT_EQ(RunTool({"decrypt", fromGame.string(), (dir.path() / "plain.json").string()}), 0);
  EXPECT_EQ(testing_support::ReadFile(dir.path() / "plain.json"), "{}");
}

TEST(HotelCipherTool, FailuresLeaveNoOutput) {
  testing_support::TempDir dir;
  const fs::path notCipher = dir.Write("plain.json", "{\"a\":1}");
  const fs::path out = dir.path() / "out.json";
  EXPECT_EQ(RunTool({"decrypt", notCipher.string(), out.string()}), 1);
  EXPECT_EQ(RunTool({"encrypt", (dir.path() / "missing").string(), out.string()}), 1);
  // Input that cannot be used gives 1; an unknown command or a missing argument gives 2.
  EXPECT_EQ(RunTool({"shuffle", notCipher.string(), out.string()}), 2);
  EXPECT_EQ(RunTool({"encrypt", notCipher.string()}), 2);
  EXPECT_FALSE(fs::exists(out));
}

}  // namespace
