/*
 * Runs the packing tool as a child process on small source trees in a temporary folder, then
 * checks its exit code and reads its results back through the engine's own loaders. Each test
 * starts from sources that pack without error, written by WriteSources or WritePictures. The
 * failure tests then alter those sources once per case, so a refusal can be traced to that one
 * change. Two modes are covered: packing a folder into an archive, and laying pictures out on an
 * atlas sheet. The sheet test joins them by handing the sheet's folder to the packing mode as a
 * third argument.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/archives/asset_archive.h"
#include "platform/graphics/image_decoder.h"
#include "platform/graphics/sprite_atlas_file.h"
#include "platform/json/json.h"
#include "support/files.h"
#include "support/image_bytes.h"
#include "support/temp_dir.h"
#include "tools/run_tool.h"

namespace {

namespace fs = std::filesystem;

// Gives -1 when the tool could not start or was ended by a signal, so comparing with exactly 0 or
// 1 also tells a crash from an orderly refusal.
int Pack(const fs::path& folder, const fs::path& out) {
  return testing_support::RunTool(HOTEL_PACK_TOOL, {folder.string(), out.string()});
}

// The manifest names two wav files that are not written here; tones.json describes them instead,
// so packing succeeds only if the tool makes the sound itself. The failure cases replace these
// files by path, so renaming one here means renaming it there.
void WriteSources(const testing_support::TempDir& dir, const std::string& folder) {
  dir.Write(folder + "/manifest.json", R"({"objects": [
    {"name": "shop_atlas", "type": "atlas", "path": "atlas/shop_atlas.json"},
    {"name": "Sound_Button", "type": "audio", "path": "Sound_Button.wav"},
    {"name": "Quiet", "type": "audio", "path": "Quiet.wav"}]})");
  dir.Write(folder + "/atlas/shop_atlas.json", R"({"sprites": [{"name": "bundle_1", "rect": [0, 0, 256, 256]}]})");
  dir.Write(folder + "/tones.json", R"({"Sound_Button.wav": {"frequency": 880, "seconds": 0.25},
                                        "Quiet.wav": {"frequency": 0, "seconds": 0.5}})");
}

TEST(HotelPackTool, PacksAFolderWithGeneratedTones) {
  testing_support::TempDir dir;
  WriteSources(dir, "src");
  const fs::path out = dir.path() / "packaged/Bundles/shop.bundle";
  // The folders packaged/Bundles do not exist yet, so success also shows that the tool makes the
  // parents of its output.
  ASSERT_EQ(Pack(dir.path() / "src", out), 0);

  auto archive = engine::AssetArchive::LoadFromFile(out.string());
  ASSERT_TRUE(archive);
  ASSERT_TRUE(archive->LoadSpriteAtlas("shop_atlas"));
  EXPECT_TRUE(archive->LoadSpriteAtlas("shop_atlas")->GetSprite("bundle_1"));
  auto tone = archive->LoadAudioClip("Sound_Button");
  ASSERT_TRUE(tone && tone->hasData());
  // The margin of a millisecond leaves room for a length rounded to whole samples.
  EXPECT_NEAR(tone->length, 0.25, 1e-3);
  EXPECT_GT(*std::max_element(tone->samples.begin(), tone->samples.end()), 8000) << "a tone is heard";
  auto quiet = archive->LoadAudioClip("Quiet");
  ASSERT_TRUE(quiet);
  // Frequency 0 asks for silence that still lasts its half second, not for an empty clip.
  EXPECT_NEAR(quiet->length, 0.5, 1e-3);
  EXPECT_EQ(*std::max_element(quiet->samples.begin(), quiet->samples.end()), 0);

  // The same sources give the same bytes, so builds are repeatable.
  const fs::path again = dir.path() / "again.bundle";
  ASSERT_EQ(Pack(dir.path() / "src", again), 0);
  EXPECT_EQ(testing_support::ReadFile(out), testing_support::ReadFile(again));
}

TEST(HotelPackTool, BrokenSourcesFailAndLeaveNoArchive) {
  // Each case is a label, a file under src and its new content, where empty content means the file
  // is deleted. In "tone over a file" Quiet.wav becomes a real file while tones.json still
  // describes it, so the two sources of one sound collide.
  const std::pair<const char*, std::pair<std::string, std::string>> cases[] = {
      {"manifest path going up",
       {"manifest.json", R"({"objects": [{"name": "a", "type": "text", "path": "../a.txt"}]})"}},
      {"atlas that does not read", {"atlas/shop_atlas.json", R"({"sprites": [{"name": "x"}]})"}},
      {"tone out of range", {"tones.json", R"({"Sound_Button.wav": {"frequency": 30000, "seconds": 1}})"}},
      {"tone over a file", {"Quiet.wav", "RIFF"}},
      {"no manifest", {"manifest.json", ""}},
  };
  for (const auto& [name, change] : cases) {
    SCOPED_TRACE(name);
    // A new folder per case keeps one case's broken file or leftover output from deciding the next
    // one.
    testing_support::TempDir dir;
    WriteSources(dir, "src");
    if (change.second.empty())
      fs::remove(dir.path() / "src" / change.first);
    else
      dir.Write("src/" + change.first, change.second);
    const fs::path out = dir.path() / "out.bundle";
    EXPECT_EQ(Pack(dir.path() / "src", out), 1);
    EXPECT_FALSE(fs::exists(out));
    // A failed run must not leave a partly written neighbour of the archive behind either.
    EXPECT_FALSE(fs::exists(out.string() + ".new"));
  }
}

int Sheet(const fs::path& pictures, const std::string& options, const fs::path& out) {
  return testing_support::RunTool(HOTEL_PACK_TOOL, {"--atlas", "art", pictures.string(), options, out.string()});
}

// A picture of one colour.
std::string Plain(int width, int height, std::array<uint8_t, 4> rgba) {
  // Four bytes per pixel, row after row, so a picture of 10 by 20 takes 800 bytes.
  std::vector<uint8_t> pixels;
  for (int i = 0; i < width * height; ++i) pixels.insert(pixels.end(), rgba.begin(), rgba.end());
  const std::vector<uint8_t> png = testing_support::EncodePng(width, height, pixels);
  return std::string(png.begin(), png.end());
}

// Sizes and colours all differ, so a rectangle pointing at the wrong picture shows up as a wrong
// colour. Blue has alpha 128 to show that transparency survives and that the colour is not scaled
// by it: 255 must stay 255. Green has no entry in sprites.json, which covers a picture without
// options.
void WritePictures(const testing_support::TempDir& dir) {
  dir.Write("pictures/red.png", Plain(10, 20, {255, 0, 0, 255}));
  dir.Write("pictures/green.png", Plain(30, 8, {0, 255, 0, 255}));
  dir.Write("pictures/blue.png", Plain(16, 16, {0, 0, 255, 128}));
  dir.Write("sprites.json", R"({"red": {"border": [2, 3, 2, 3]}, "blue": {"pivot": [0.5, 0]}})");
}

// Every picture lands on the sheet where its rectangle says, with the
// options of sprites.json, and the archive that takes the sheet reads it.
TEST(HotelPackTool, LaysPicturesOutOnOneSheetTheArchiveReads) {
  testing_support::TempDir dir;
  WritePictures(dir);
  const fs::path out = dir.path() / "sheet";
  ASSERT_EQ(Sheet(dir.path() / "pictures", (dir.path() / "sprites.json").string(), out), 0);
  const std::string png = testing_support::ReadFile(out / "art.png");
  auto texture = engine::DecodeImage(std::vector<uint8_t>(png.begin(), png.end()));
  ASSERT_TRUE(texture);
  EXPECT_LE(texture->width, 2048);
  std::string error;
  auto atlas = engine::SpriteAtlasFile::Read(json::Parse(testing_support::ReadFile(out / "art.json")),
                                             std::make_shared<const engine::Texture>(*texture), &error);
  ASSERT_TRUE(atlas) << error;
  const std::pair<const char*, std::array<uint8_t, 4>> expected[] = {
      {"red", {255, 0, 0, 255}}, {"green", {0, 255, 0, 255}}, {"blue", {0, 0, 255, 128}}};
  for (const auto& [name, colour] : expected) {
    SCOPED_TRACE(name);
    auto sprite = atlas->GetSprite(name);
    ASSERT_TRUE(sprite);
    // Every pixel of the rectangle (rows from the bottom) is the picture's.
    for (int y = 0; y < static_cast<int>(sprite->rect.height); ++y)
      for (int x = 0; x < static_cast<int>(sprite->rect.width); ++x) {
        // The rectangle counts rows from the bottom while the decoded pixels start at the top. In
        // a texture 32 high, a sprite with rect.y 4 has its lowest row at 32 - 1 - 4 = 27.
        const int row = texture->height - 1 - (static_cast<int>(sprite->rect.y) + y);
        // Byte offset of the pixel: row 27, column 2 of a texture 64 wide is (27 * 64 + 2) * 4 =
        // 6920.
        const size_t at = (static_cast<size_t>(row) * texture->width + static_cast<size_t>(sprite->rect.x) + x) * 4;
        ASSERT_EQ(std::vector<uint8_t>(texture->pixels.begin() + at, texture->pixels.begin() + at + 4),
                  std::vector<uint8_t>(colour.begin(), colour.end()));
      }
  }
  EXPECT_EQ(atlas->GetSprite("red")->border, (engine::Vector4{2, 3, 2, 3}));
  EXPECT_EQ(atlas->GetSprite("blue")->pivot, (engine::Vector2{0.5f, 0}));

  // Both outputs are compared, since the rectangles could change while the picture's bytes stay
  // the same, or the other way round.
  const fs::path again = dir.path() / "again";
  ASSERT_EQ(Sheet(dir.path() / "pictures", (dir.path() / "sprites.json").string(), again), 0);
  EXPECT_EQ(testing_support::ReadFile(out / "art.png"), testing_support::ReadFile(again / "art.png"));
  EXPECT_EQ(testing_support::ReadFile(out / "art.json"), testing_support::ReadFile(again / "art.json"));

  dir.Write("src/manifest.json", R"({"objects": [{"name": "art", "type": "atlas", "path": "art.json"}]})");
  const fs::path archivePath = dir.path() / "art.bundle";
  // The manifest's art.json does not lie under src, so the tool has to find it through the third
  // argument, the folder of the sheet.
  ASSERT_EQ(
      testing_support::RunTool(HOTEL_PACK_TOOL, {(dir.path() / "src").string(), archivePath.string(), out.string()}),
      0);
  auto archive = engine::AssetArchive::LoadFromFile(archivePath.string());
  ASSERT_TRUE(archive);
  auto packed = archive->LoadSpriteAtlas("art");
  ASSERT_TRUE(packed && packed->GetSprite("green"));
  // The texture shows that the sheet's picture went into the archive along with its rectangles.
  EXPECT_TRUE(packed->GetSprite("green")->texture);
}

TEST(HotelPackTool, BrokenPicturesFailTheSheet) {
  // Paths here start at the temporary folder, not at src. The border case asks for 6 + 6 = 12
  // pixels across a picture 10 wide, and the last case is one pixel over the width of 2048 that
  // the layout test allows.
  const std::pair<const char*, std::pair<std::string, std::string>> cases[] = {
      {"no pictures", {"pictures/red.png", ""}},
      {"a picture that is no image", {"pictures/red.png", "not a picture"}},
      {"options of a missing picture", {"sprites.json", R"({"yellow": {"border": [1, 1, 1, 1]}})"}},
      {"an unknown option", {"sprites.json", R"({"red": {"colour": 1}})"}},
      {"a border larger than its sprite", {"sprites.json", R"({"red": {"border": [6, 0, 6, 0]}})"}},
      {"a picture wider than a sheet", {"pictures/wide.png", Plain(2049, 1, {0, 0, 0, 255})}},
  };
  for (const auto& [name, change] : cases) {
    SCOPED_TRACE(name);
    testing_support::TempDir dir;
    WritePictures(dir);
    // Deleting red.png alone would leave green and blue for a valid sheet, so the whole folder is
    // emptied but kept.
    if (change.second.empty()) {
      fs::remove_all(dir.path() / "pictures");
      fs::create_directories(dir.path() / "pictures");
    } else {
      dir.Write(change.first, change.second);
    }
    EXPECT_EQ(Sheet(dir.path() / "pictures", (dir.path() / "sprites.json").string(), dir.path() / "out"), 1);
    EXPECT_FALSE(fs::exists(dir.path() / "out" / "art.json"));
  }
}

}  // namespace
