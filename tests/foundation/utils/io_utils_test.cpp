/*
 * Checks the file cache on real temporary folders: saving and loading bytes, turning cached images
 * into sprites, and deleting old files. File errors are expected as exceptions, whereas bytes that
 * are no image give a null sprite and a log line. The clean-up tests set both the files' change
 * times and the fixture's clock, so ages are exact.
 */
#include "foundation/utils/io_utils.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

#include "support/engine_fixture.h"
#include "support/image_bytes.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using testing_support::TempDir;

// The bytes are those of the text alone, without a terminating zero.
std::vector<uint8_t> Bytes(std::string_view s) { return std::vector<uint8_t>(s.begin(), s.end()); }

TEST(IOUtils, CacheFilesRoundTripAndReplace) {
  TempDir dir;
  const fs::path folder = dir.path() / "hotel_icon" / "nested";
  // Neither "hotel_icon" nor "nested" exists yet, so saving has to create the whole path. The
  // second save is longer than the first and must replace it entirely.
  IOUtils::SaveCache(folder, "a1b2", Bytes("first"));
  IOUtils::SaveCache(folder, "a1b2", Bytes("second, longer"));
  EXPECT_EQ(IOUtils::LoadCache(folder / "a1b2"), Bytes("second, longer"));
  IOUtils::SaveCache(folder, "empty", {});
  EXPECT_TRUE(IOUtils::LoadCache(folder / "empty").empty());
  // The two entries are "a1b2" and "empty"; a third would be something a save left behind.
  EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 2) << "no temporary file left";

  IOUtils::CheckAndCreateDirectory(dir.path() / "x" / "y");
  EXPECT_TRUE(fs::is_directory(dir.path() / "x" / "y"));
  IOUtils::CheckAndCreateDirectory(dir.path() / "x" / "y");  // already there
}

TEST(IOUtils, FileErrorsReachTheCaller) {
  TempDir dir;
  EXPECT_THROW(IOUtils::LoadCache(dir.path() / "missing"), fs::filesystem_error);
  EXPECT_THROW(IOUtils::LoadSpriteFromCache(dir.path() / "missing"), fs::filesystem_error);
  // A regular file takes the name that SaveCache needs for its folder, so the folder cannot be
  // created.
  dir.Write("file", "x");
  EXPECT_THROW(IOUtils::SaveCache(dir.path() / "file", "inside", Bytes("y")), fs::filesystem_error)
      << "a file stands where the folder should be";
}

TEST(IOUtils, SpriteFromCachedImage) {
  TempDir dir;
  // 4 x 3 pixels of 4 bytes each, 48 bytes. PNG loses nothing, so the decoded pixels can be
  // compared byte for byte.
  const std::vector<uint8_t> pixels(4 * 3 * 4, 200);
  IOUtils::SaveCache(dir.path(), "icon", testing_support::EncodePng(4, 3, pixels));
  engine::LogCapture log;
  auto sprite = IOUtils::LoadSpriteFromCache(dir.path() / "icon");
  ASSERT_NE(sprite, nullptr);
  ASSERT_NE(sprite->texture, nullptr);
  EXPECT_EQ(sprite->texture->width, 4);
  EXPECT_EQ(sprite->texture->height, 3);
  EXPECT_EQ(sprite->texture->pixels, pixels);
  EXPECT_EQ(sprite->rect, (engine::Rect{0, 0, 4, 3}));
  EXPECT_EQ(sprite->pivot, (engine::Vector2{0.5f, 0.5f}));
  EXPECT_TRUE(log.Lines().empty());

  // JPEG is lossy, so only the size is compared here.
  auto jpeg = IOUtils::CreateSpriteFromBytes(testing_support::EncodeJpeg(5, 2, {10, 20, 30}));
  ASSERT_NE(jpeg, nullptr);
  EXPECT_EQ(jpeg->rect, (engine::Rect{0, 0, 5, 2}));
}

TEST(IOUtils, BytesThatAreNoImageGiveNoSpriteAndOneLine) {
  engine::LogCapture log;
  EXPECT_EQ(IOUtils::CreateSpriteFromBytes(Bytes("<html>not found</html>")), nullptr);
  ASSERT_EQ(log.Errors().size(), 1u);
  // Searching backwards from position 0 can only match at the start, so this tests the prefix and
  // leaves the rest of the message free.
  EXPECT_EQ(log.Errors()[0].rfind("CreateSpriteFromBytes : ", 0), 0u) << log.Errors()[0];
}

class ClearCacheFilesTest : public testing_support::EngineTest {
 protected:
  // Every file of the test was last changed at this moment.
  const engine::DateTime changed_ = *engine::DateTime::FromParts(2024, 3, 1, 12, 0, 0, 0, engine::DateTimeKind::Utc);

  // Sets a file's change time to 12:00 on 1 March 2024 plus the given span. The date is written
  // out again here and must stay equal to changed_, from which the tests compute the current time.
  void Touch(const fs::path& path, engine::TimeSpan after) {
    using namespace std::chrono;
    // Ticks are 100 ns units, ten million to a second, and are converted to the system clock's own
    // unit before being added.
    const auto sys = sys_days{2024y / March / 1} + 12h +
                     duration_cast<system_clock::duration>(duration<int64_t, std::ratio<1, 10'000'000>>(after.ticks()));
    // File times use a clock of their own, whose epoch may differ from the system clock's, hence
    // the conversion.
    fs::last_write_time(path, file_clock::from_sys(sys));
  }
  TempDir dir_;
};

TEST_F(ClearCacheFilesTest, DeletesFilesFourDaysOldOrMore) {
  const engine::TimeSpan day(engine::TimeSpan::kTicksPerDay);
  Touch(dir_.Write("cache/old", "1"), engine::TimeSpan());
  Touch(dir_.Write("cache/young", "2"), engine::TimeSpan::FromHours(1));
  // Five days after the base moment is one day ahead of the clock set below, so this file has a
  // negative age and must be kept.
  Touch(dir_.Write("cache/future", "3"), day + day + day + day + day);
  fs::create_directories(dir_.path() / "cache" / "folder");
  Touch(dir_.Write("cache/folder/older", "4"), engine::TimeSpan());

  // Now is exactly 4 days after "old": 3 days 23 hours after "young".
  driver().wallClock().SetUtc(changed_.Add(day + day + day + day));
  // The limit is inclusive: "old" is 4 days old to the tick and goes, while "young", one hour
  // short of that, stays.
  IOUtils::ClearCacheFiles(dir_.path() / "cache");
  EXPECT_FALSE(fs::exists(dir_.path() / "cache" / "old"));
  EXPECT_TRUE(fs::exists(dir_.path() / "cache" / "young"));
  EXPECT_TRUE(fs::exists(dir_.path() / "cache" / "future"));
  EXPECT_TRUE(fs::exists(dir_.path() / "cache" / "folder" / "older")) << "only files directly in the folder";
  EXPECT_TRUE(log().Lines().empty());

  // A folder that does not exist is passed over without an exception or a log line.
  IOUtils::ClearCacheFiles(dir_.path() / "missing");
  EXPECT_TRUE(log().Lines().empty());
}

}  // namespace
