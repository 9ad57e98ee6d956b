#include "platform/zip/zip_extractor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "support/files.h"
#include "support/temp_dir.h"
#include "support/zip_builder.h"

namespace {

namespace fs = std::filesystem;
using testing_support::ZipEntry;

// Every path below `dir`, relative, sorted.
std::vector<std::string> Tree(const fs::path& dir) {
  std::vector<std::string> out;
  if (!fs::exists(dir)) return out;
  for (const auto& e : fs::recursive_directory_iterator(dir)) out.push_back(fs::relative(e.path(), dir).string());
  std::sort(out.begin(), out.end());
  return out;
}

class ZipExtractorTest : public ::testing::Test {
 protected:
  testing_support::TempDir dir;
  fs::path archive = dir.path() / "content.zip";
  fs::path target = dir.path() / "data" / "GamePlayData" / "Hotel";

  void SetUp() override {
    // The installed copy that a refused or damaged archive must leave alone.
    dir.Write("data/GamePlayData/Hotel/Hotel2/DataFile.json", "old level");
  }
};

TEST_F(ZipExtractorTest, UnpacksFoldersAndFilesReplacingThoseOfTheSamePath) {
  testing_support::WriteZip(archive, {{"Hotel2/", ""},
                                      {"Hotel2/DataFile.json", "new level"},
                                      {"Hotel2/UpgradeConfig.json", "upgrades"},
                                      {"Hotel2/Atlas/hotel2.png", std::string(300000, 'x')},
                                      {"Hotel2/Empty/", ""}});
  const engine::ZipExtractResult result = engine::ExtractZip(archive, target);
  ASSERT_TRUE(result.ok) << result.error;
  EXPECT_EQ(result.files, 3u);
  EXPECT_EQ(testing_support::ReadFile(target / "Hotel2/DataFile.json"), "new level");
  EXPECT_EQ(testing_support::ReadFile(target / "Hotel2/UpgradeConfig.json"), "upgrades");
  EXPECT_EQ(fs::file_size(target / "Hotel2/Atlas/hotel2.png"), 300000u);
  EXPECT_TRUE(fs::is_directory(target / "Hotel2/Empty"));
  EXPECT_EQ(Tree(target),
            (std::vector<std::string>{"Hotel2", "Hotel2/Atlas", "Hotel2/Atlas/hotel2.png", "Hotel2/DataFile.json",
                                      "Hotel2/Empty", "Hotel2/UpgradeConfig.json"}))
      << "no staging folder is left behind";
}

TEST_F(ZipExtractorTest, RefusedArchivesWriteNothingAnywhere) {
  struct Case {
    const char* name;
    std::vector<ZipEntry> entries;
    engine::ZipLimits limits;
  };
  const Case cases[] = {
      {"parent segment", {{"Hotel2/DataFile.json", "new"}, {"../escaped.txt", "x"}}, {}},
      {"parent inside", {{"Hotel2/DataFile.json", "new"}, {"Hotel2/../../escaped.txt", "x"}}, {}},
      {"absolute path", {{"Hotel2/DataFile.json", "new"}, {(dir.path() / "escaped.txt").string(), "x"}}, {}},
      {"backslash", {{"Hotel2/DataFile.json", "new"}, {"..\\escaped.txt", "x"}}, {}},
      {"link entry", {{"Hotel2/DataFile.json", "new"}, {"Hotel2/link", "../../escaped.txt", true}}, {}},
      {"too many entries", {{"Hotel2/DataFile.json", "new"}, {"Hotel2/a", "a"}, {"Hotel2/b", "b"}}, {.maxEntries = 2}},
      {"too large", {{"Hotel2/DataFile.json", "new"}, {"Hotel2/big", std::string(5000, 'b')}}, {.maxTotalBytes = 4096}},
      {"only folders", {{"Hotel2/", ""}, {"Hotel3/", ""}}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing_support::WriteZip(archive, c.entries);
    const engine::ZipExtractResult result = engine::ExtractZip(archive, target, c.limits);
    EXPECT_FALSE(result.ok);
    EXPECT_FALSE(result.error.empty());
    EXPECT_EQ(testing_support::ReadFile(target / "Hotel2/DataFile.json"), "old level");
    EXPECT_EQ(Tree(target), (std::vector<std::string>{"Hotel2", "Hotel2/DataFile.json"}));
    EXPECT_FALSE(fs::exists(dir.path() / "escaped.txt"));
    EXPECT_FALSE(fs::exists(dir.path() / "data" / "escaped.txt"));
    EXPECT_FALSE(fs::exists(dir.path() / "data" / "GamePlayData" / "escaped.txt"));
  }
}

TEST_F(ZipExtractorTest, DamagedArchivesLeaveTheFolderAsItWas) {
  const std::string good = testing_support::ZipBytes(
      {{"Hotel2/DataFile.json", "new level"}, {"Hotel2/Atlas.png", std::string(200000, 'a')}});
  std::string flipped = good;
  flipped[flipped.size() / 3] ^= 0x5a;  // inside the second entry's data
  struct Case {
    const char* name;
    std::string bytes;
  };
  const Case cases[] = {
      {"not a zip", "<html>error page</html>"},
      {"cut half-way", good.substr(0, good.size() / 2)},
      {"corrupted data", flipped},
      {"empty file", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    {
      std::ofstream out(archive, std::ios::binary | std::ios::trunc);
      out << c.bytes;
    }
    const engine::ZipExtractResult result = engine::ExtractZip(archive, target);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(testing_support::ReadFile(target / "Hotel2/DataFile.json"), "old level");
    EXPECT_EQ(Tree(target), (std::vector<std::string>{"Hotel2", "Hotel2/DataFile.json"}));
  }
  EXPECT_FALSE(engine::ExtractZip(dir.path() / "missing.zip", target).ok);
}

TEST_F(ZipExtractorTest, ALinkInTheTargetFolderIsNotFollowed) {
  const fs::path outside = dir.path() / "outside";
  fs::create_directories(outside);
  fs::create_directory_symlink(outside, target / "Hotel3");
  testing_support::WriteZip(archive, {{"Hotel3/DataFile.json", "x"}});
  EXPECT_FALSE(engine::ExtractZip(archive, target).ok);
  EXPECT_TRUE(fs::is_empty(outside));
}

}  // namespace
