#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "build/build_settings.h"
#include "foundation/crypto/encrypt_utils.h"
#include "platform/json/json.h"
#include "platform/resources/paths.h"
#include "platform/resources/resource_provider.h"
#include "support/files.h"

namespace {

namespace fs = std::filesystem;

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
    const std::string source = testing_support::ReadFile(kContent / (std::string(path) + ".json"));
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
    // The folders of archives/ become the built-in asset archives instead,
    // downloads/ holds the content server's files and art/ the pictures
    // rendered into atlases.
    if (*rel.begin() == "archives" || *rel.begin() == "downloads" || *rel.begin() == "art") continue;
    ++sources;
    SCOPED_TRACE(rel.string());
    const std::string source = testing_support::ReadFile(entry.path());
    if (entry.path().extension() == ".json") {
      EXPECT_NO_THROW(json::Parse(source));
    }
    ASSERT_TRUE(fs::is_regular_file(built / rel));
    const std::string resource = testing_support::ReadFile(built / rel);
    if (resource != source) {
      std::string deciphered;
      EXPECT_NO_THROW(deciphered = EncryptUtils::DecryptStringDefault(resource));
      EXPECT_EQ(deciphered, source);
    }
  }
  // Besides them, the atlases of the art that no archive takes: a sheet and
  // its description each.
  for (const auto& entry : fs::directory_iterator(kContent / "art" / "atlases"))
    if (fs::exists(built / "Atlases" / (entry.path().filename().string() + ".json"))) sources += 2;
  size_t resources = 0;
  for (const auto& entry : fs::recursive_directory_iterator(built))
    if (entry.is_regular_file()) ++resources;
  EXPECT_EQ(resources, sources);
}

// Every folder of content/archives that holds a manifest is one archive of
// the packaged-assets folder at the same relative path, and nothing else is.
TEST(BuiltResources, EveryArchiveFolderIsPackedAndNothingElse) {
  const fs::path packaged = engine::Paths::PackagedAssetsPath();
  ASSERT_EQ(packaged, fs::path(build_settings::kBinaryDir) / "packaged");
  std::set<std::string> folders, archives;
  for (const auto& entry : fs::recursive_directory_iterator(kContent / "archives"))
    if (entry.path().filename() == "manifest.json")
      folders.insert(fs::relative(entry.path().parent_path(), kContent / "archives").generic_string());
  for (const auto& entry : fs::recursive_directory_iterator(packaged))
    if (entry.is_regular_file()) archives.insert(fs::relative(entry.path(), packaged).generic_string());
  EXPECT_FALSE(folders.empty());
  EXPECT_EQ(archives, folders);
}

}  // namespace
