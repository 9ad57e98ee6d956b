#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "build/build_settings.h"
#include "foundation/crypto/encrypt_utils.h"
#include "platform/json/json.h"
#include "platform/resources/paths.h"
#include "platform/resources/resource_provider.h"

namespace {

namespace fs = std::filesystem;

std::string Read(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

const fs::path kContent = fs::path(build_settings::kSourceDir) / "content";

// The built resource folder as the game finds it by default.
TEST(BuiltResources, AreTheContentSourcesEncipheredWhereTheGameDeciphers) {
  ASSERT_EQ(engine::Paths::ResourcesPath(), fs::path(build_settings::kBinaryDir) / "resources");
  const std::pair<const char*, bool> cases[] = {
      {"game_config/table_global", true},
      {"GamePlayData/General/GeneralData", true},
      {"remote_config/remote_config", false},
  };
  for (auto [path, enciphered] : cases) {
    SCOPED_TRACE(path);
    auto text = engine::ResourceProvider::LoadText(path);
    ASSERT_TRUE(text.has_value()) << "not built";
    const std::string source = Read(kContent / (std::string(path) + ".json"));
    if (enciphered) {
      EXPECT_EQ(EncryptUtils::DecryptStringDefault(*text), source);
    } else {
      EXPECT_EQ(*text, source);
    }
  }
}

// Every source is valid JSON and reaches the resource folder, in one form
// or the other; nothing else is there.
TEST(BuiltResources, EverySourceIsBuiltAndNothingElse) {
  const fs::path built = engine::Paths::ResourcesPath();
  size_t sources = 0;
  for (const auto& entry : fs::recursive_directory_iterator(kContent)) {
    if (!entry.is_regular_file() || entry.path().parent_path() == kContent) continue;
    const fs::path rel = fs::relative(entry.path(), kContent);
    if (*rel.begin() == "downloads") continue;  // the content server's files
    ++sources;
    SCOPED_TRACE(rel.string());
    const std::string source = Read(entry.path());
    if (entry.path().extension() == ".json") {
      EXPECT_NO_THROW(json::Parse(source));
    }
    ASSERT_TRUE(fs::is_regular_file(built / rel));
    const std::string resource = Read(built / rel);
    if (resource != source) {
      std::string deciphered;
      EXPECT_NO_THROW(deciphered = EncryptUtils::DecryptStringDefault(resource));
      EXPECT_EQ(deciphered, source);
    }
  }
  size_t resources = 0;
  for (const auto& entry : fs::recursive_directory_iterator(built))
    if (entry.is_regular_file()) ++resources;
  EXPECT_EQ(resources, sources);
}

}  // namespace
