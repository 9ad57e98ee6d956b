/*
 * Checks the lookup of text resources by path without extension, and the rule for safe relative
 * paths. The fixture points the shared resources path at a temporary folder before each test, so
 * files written there are what LoadText finds.
 */
#include "platform/resources/resource_provider.h"

#include <gtest/gtest.h>

#include "platform/resources/paths.h"
#include "support/temp_dir.h"

namespace {

class ResourceProviderTest : public ::testing::Test {
 protected:
  void SetUp() override { engine::Paths::SetResourcesPath(dir_.path()); }
  testing_support::TempDir dir_;
};

TEST_F(ResourceProviderTest, FindsByExactPathWithAnyExtension) {
  dir_.Write("game_config/table_global.json", "{\"a\":1}");
  // The empty file must give an empty string, distinct from the empty optional of a missing
  // resource.
  dir_.Write("GamePlayData/General/GeneralData.bytes", "");
  EXPECT_EQ(engine::ResourceProvider::LoadText("game_config/table_global"), "{\"a\":1}");
  auto empty = engine::ResourceProvider::LoadText("GamePlayData/General/GeneralData");
  ASSERT_TRUE(empty.has_value()) << "an empty resource is not a missing one";
  EXPECT_EQ(*empty, "");
  EXPECT_FALSE(engine::ResourceProvider::LoadText("game_config/Table_Global").has_value()) << "case-sensitive";
  EXPECT_FALSE(engine::ResourceProvider::LoadText("game_config/missing").has_value());
}

TEST(SafeRelativePath, Table) {
  const std::pair<const char*, bool> cases[] = {
      {"a/b/c", true},   {"Hotel2/DataFile.json", true},
      {"", false},       {"/etc/passwd", false},
      {"a/../b", false}, {"..", false},
      {"a\\b", false},   {"a//b", false},
      {"a/./b", false},  {"a/", false},
  };
  for (auto [path, safe] : cases) EXPECT_EQ(engine::IsSafeRelativePath(path), safe) << path;
  // Kept out of the table because its C strings end at the first NUL: the path would arrive as
  // just "a".
  EXPECT_FALSE(engine::IsSafeRelativePath(std::string_view("a\0b", 3)));
}

}  // namespace
