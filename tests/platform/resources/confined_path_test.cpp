/*
 * Checks which paths resolve below a root folder and which give no result. Relative paths and
 * absolute ones already inside the root are accepted; climbing, malformed or outside ones are
 * refused.
 */
#include "platform/resources/confined_path.h"

#include <gtest/gtest.h>

#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

TEST(ConfinedPathTest, PathsInsideTheRootResolveAndOthersAreRefused) {
  testing_support::TempDir dir;
  const fs::path root = dir.path() / "data";
  fs::create_directories(root / "real");
  // The link lies inside the root but points to its parent, so its name alone looks harmless.
  fs::create_directory_symlink(dir.path(), root / "link");
  struct Case {
    std::string path;
    std::optional<fs::path> expected;
  };
  // The sibling "data2" begins with the same characters as the root "data", so comparing plain
  // string prefixes would wrongly accept it.
  const Case cases[] = {
      {"", root},
      {"GamePlayData/Hotel", root / "GamePlayData/Hotel"},
      {"GamePlayData/Hotel/", root / "GamePlayData/Hotel"},
      {"hotel_icon", root / "hotel_icon"},
      {(root / "hotel_icon").string(), root / "hotel_icon"},
      {root.string(), root},
      {"real/file.zip", root / "real/file.zip"},
      {"..", std::nullopt},
      {"../outside", std::nullopt},
      {"GamePlayData/../../outside", std::nullopt},
      {"./GamePlayData", std::nullopt},
      {"a//b", std::nullopt},
      {"a\\..\\b", std::nullopt},
      {"/etc", std::nullopt},
      {(dir.path() / "data2").string(), std::nullopt},
      {(root / "../outside").string(), std::nullopt},
      {"link", std::nullopt},
      {"link/file.zip", std::nullopt},
      {std::string("a\0b", 3), std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(engine::ConfinedPath(root, c.path), c.expected) << "\"" << c.path << "\"";
}

}  // namespace
