/*
 * Checks that unpacking an archive over an installed folder either succeeds as a whole or changes
 * nothing. Each test starts from a temporary folder holding one old level file, writes an archive
 * beside it, runs ExtractZip, and then compares the result, the file contents and the full folder
 * listing. The refusal tests cover bad paths, links, size and ratio limits, cancellation and
 * damage. The listing matters as much as the contents, because it also exposes leftover staging
 * folders and stray files.
 */
#include "platform/zip/zip_extractor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <fstream>
#include <functional>
#include <sstream>

#include "support/files.h"
#include "support/raw_zip.h"
#include "support/temp_dir.h"
#include "support/zip_builder.h"

namespace {

namespace fs = std::filesystem;
using testing_support::ZipEntry;

// Every path below `dir`, relative, sorted.
std::vector<std::string> Tree(const fs::path& dir) {
  std::vector<std::string> out;
  // Iterating a missing folder would throw, so it counts as empty. The sort is needed because
  // directory iteration has no defined order.
  if (!fs::exists(dir)) return out;
  for (const auto& e : fs::recursive_directory_iterator(dir)) out.push_back(fs::relative(e.path(), dir).string());
  std::sort(out.begin(), out.end());
  return out;
}

class ZipExtractorTest : public ::testing::Test {
 protected:
  // Declared first because the two paths below are initialised from it, and members are built in
  // declaration order.
  testing_support::TempDir dir;
  fs::path archive = dir.path() / "content.zip";
  fs::path target = dir.path() / "data" / "GamePlayData" / "Hotel";

  void SetUp() override {
    // The installed copy that a refused or damaged archive must leave alone.
    dir.Write("data/GamePlayData/Hotel/Hotel2/DataFile.json", "old level");
  }
};

TEST_F(ZipExtractorTest, UnpacksFoldersAndFilesReplacingThoseOfTheSamePath) {
  // A name ending in a slash is a folder entry. Atlas has none of its own, so its folder must be
  // created for the file inside it.
  testing_support::WriteZip(archive, {{"Hotel2/", ""},
                                      {"Hotel2/DataFile.json", "new level"},
                                      {"Hotel2/UpgradeConfig.json", "upgrades"},
                                      {"Hotel2/Atlas/hotel2.png", std::string(300000, 'x')},
                                      {"Hotel2/Empty/", ""}});
  const engine::ZipExtractResult result = engine::ExtractZip(archive, target);
  ASSERT_TRUE(result.ok) << result.error;
  // The two folder entries are not counted, leaving three files out of five entries.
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
  // Every row but the last puts a valid replacement for the installed level before the bad entry.
  // An extractor that wrote entries as it read them would already have changed that file when it
  // met the bad one. The limits are just crossed: three entries against two, and 3 + 5000 bytes
  // against 4096.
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
    // On systems where a backslash is an ordinary character, the backslash row could create an
    // oddly named file inside the target. The listing would show it, while the checks for
    // escaped.txt would not.
    EXPECT_EQ(Tree(target), (std::vector<std::string>{"Hotel2", "Hotel2/DataFile.json"}));
    // These are the folders above the target that a climbing or absolute name could reach. From
    // Hotel, one step up is GamePlayData, and the absolute name points at the temporary root.
    EXPECT_FALSE(fs::exists(dir.path() / "escaped.txt"));
    EXPECT_FALSE(fs::exists(dir.path() / "data" / "escaped.txt"));
    EXPECT_FALSE(fs::exists(dir.path() / "data" / "GamePlayData" / "escaped.txt"));
  }
}

// Archives that name a path twice, announce more than any entry may hold, or
// unpack to far more than they weigh (a ZIP bomb under the total cap) are
// refused before anything moves: the installed hotel stays exactly as it was.
TEST_F(ZipExtractorTest, ArchivesNamingAPathTwiceOrInflatingBeyondReasonAreRefusedWhole) {
  using testing_support::RawZipEntry;
  // A second installed file, so that a partial replacement shows even when the level file itself
  // is untouched.
  dir.Write("data/GamePlayData/Hotel/Hotel2/atlas2.json", "old atlas");
  // Truncating drops the previous row's archive, and the stream closes when the lambda returns, so
  // the bytes are on disk before extraction opens the file.
  auto write = [&](const std::string& bytes) {
    std::ofstream out(archive, std::ios::binary | std::ios::trunc);
    out << bytes;
  };
  struct Case {
    const char* name;
    // The rows share one archive path, so each archive is written when its turn comes and not
    // while the table is built.
    std::function<void()> make;
    engine::ZipExtractOptions options;
    // A fragment expected in the error text. Without it a row could pass because the archive was
    // refused for an unrelated reason.
    const char* reason;
  };
  const std::string zeros(8 * 1024 * 1024, '\0');
  const Case cases[] = {
      {"the same file twice",
       [&] {
         write(testing_support::RawZipBytes({{"Hotel2/DataFile.json", "new level"},
                                             {"Hotel2/atlas2.json", "new atlas"},
                                             {"Hotel2/DataFile.json", "other level"}}));
       },
       {},
       "twice"},
      {"a file where another entry needs a folder",
       [&] {
         // Extra would have to be a file and the parent folder of x.json at once, which no file
         // system can hold.
         write(testing_support::RawZipBytes(
             {{"Hotel2/atlas2.json", "new atlas"}, {"Hotel2/Extra", "a file"}, {"Hotel2/Extra/x.json", "x"}}));
       },
       {},
       "both as a file and as a folder"},
      {"an entry announcing 512 MiB",
       [&] {
         // The entry holds four bytes but announces 512 MiB, twice the default cap of 256 MiB
         // named in the message. The announced size alone has to be enough for a refusal.
         write(testing_support::RawZipBytes(
             {{"Hotel2/atlas2.json", "new atlas"}, {"Hotel2/bomb", "tiny", 512ull * 1024 * 1024}}));
       },
       {},
       "unpacks to more than 268435456 bytes"},
      {"an entry of 8 MiB of zeros",
       [&] {
         // Eight MiB is far below the size cap, but a run of zeros packs to a tiny fraction of its
         // length, so the ratio is what gives it away.
         testing_support::WriteZip(archive, {{"Hotel2/atlas2.json", "new atlas"}, {"Hotel2/zeros", zeros}});
       },
       {},
       "times its packed size"},
      {"many small entries of zeros",
       [&] {
         std::vector<ZipEntry> entries{{"Hotel2/atlas2.json", "new atlas"}};
         // Together these hold 4,000,000 bytes, still well under the size cap, so splitting the
         // zeros over many entries must not get past the ratio check.
         for (int i = 0; i < 40; ++i) entries.push_back({"Hotel2/z" + std::to_string(i), std::string(100000, '\0')});
         testing_support::WriteZip(archive, entries);
       },
       {},
       "times its packed size"},
      {"an entry over a lower cap",
       [&] {
         testing_support::WriteZip(archive, {{"Hotel2/atlas2.json", std::string(5000, 'a')}});
       },
       {.limits = {.maxEntryBytes = 4096}},
       "unpacks to more than 4096 bytes"},
      {"an entry the caller forbids",
       [&] {
         // The first entry is permitted and the second is not. One forbidden path must refuse the
         // whole archive, so the atlas stays old too.
         testing_support::WriteZip(archive, {{"Hotel2/atlas2.json", "new atlas"}, {"preferences.db", "evil"}});
       },
       {.mayWrite = [this](const fs::path& p) { return p.filename() != "preferences.db"; }},
       "may not be written there"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.make();
    const engine::ZipExtractResult result = engine::ExtractZip(archive, target, c.options);
    EXPECT_FALSE(result.ok);
    EXPECT_NE(result.error.find(c.reason), std::string::npos) << result.error;
    EXPECT_EQ(testing_support::ReadFile(target / "Hotel2/DataFile.json"), "old level");
    EXPECT_EQ(testing_support::ReadFile(target / "Hotel2/atlas2.json"), "old atlas");
    EXPECT_EQ(Tree(target), (std::vector<std::string>{"Hotel2", "Hotel2/DataFile.json", "Hotel2/atlas2.json"}));
  }
  // The same archive without the repeated name installs.
  write(testing_support::RawZipBytes({{"Hotel2/DataFile.json", "new level"}, {"Hotel2/atlas2.json", "new atlas"}}));
  // This success shows that the repeated name caused the first refusal, and that the refused runs
  // left the target usable.
  ASSERT_TRUE(engine::ExtractZip(archive, target).ok);
  EXPECT_EQ(testing_support::ReadFile(target / "Hotel2/atlas2.json"), "new atlas");
}

TEST_F(ZipExtractorTest, ACancelledExtractionLeavesTheTargetAsItWas) {
  testing_support::WriteZip(archive, {{"Hotel2/DataFile.json", "new level"}});
  // The flag is raised before the call, so the outcome does not depend on timing between threads.
  std::atomic<bool> cancel{true};
  const engine::ZipExtractResult result = engine::ExtractZip(archive, target, {.cancel = &cancel});
  EXPECT_FALSE(result.ok);
  EXPECT_EQ(testing_support::ReadFile(target / "Hotel2/DataFile.json"), "old level");
  EXPECT_EQ(Tree(target), (std::vector<std::string>{"Hotel2", "Hotel2/DataFile.json"}));
}

TEST_F(ZipExtractorTest, DamagedArchivesLeaveTheFolderAsItWas) {
  const std::string good = testing_support::ZipBytes(
      {{"Hotel2/DataFile.json", "new level"}, {"Hotel2/Atlas.png", std::string(200000, 'a')}});
  std::string flipped = good;
  // XOR with a non-zero value always changes the byte, and the length stays the same, so the
  // archive's structure is intact and the damage lies in the data.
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
      // The inner scope closes the stream, which flushes it before the extractor reads the file.
      std::ofstream out(archive, std::ios::binary | std::ios::trunc);
      out << c.bytes;
    }
    const engine::ZipExtractResult result = engine::ExtractZip(archive, target);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(testing_support::ReadFile(target / "Hotel2/DataFile.json"), "old level");
    EXPECT_EQ(Tree(target), (std::vector<std::string>{"Hotel2", "Hotel2/DataFile.json"}));
  }
  // A missing archive must be reported through the result; an exception would fail the test.
  EXPECT_FALSE(engine::ExtractZip(dir.path() / "missing.zip", target).ok);
}

TEST_F(ZipExtractorTest, ALinkInTheTargetFolderIsNotFollowed) {
  const fs::path outside = dir.path() / "outside";
  fs::create_directories(outside);
  // The target folder exists already because SetUp wrote a file below it. Writing
  // Hotel3/DataFile.json through this link would land in `outside`, which must stay empty.
  fs::create_directory_symlink(outside, target / "Hotel3");
  testing_support::WriteZip(archive, {{"Hotel3/DataFile.json", "x"}});
  EXPECT_FALSE(engine::ExtractZip(archive, target).ok);
  EXPECT_TRUE(fs::is_empty(outside));
}

}  // namespace
