#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/archives/asset_archive.h"
#include "support/files.h"
#include "support/temp_dir.h"
#include "tools/run_tool.h"

namespace {

namespace fs = std::filesystem;

int Pack(const fs::path& folder, const fs::path& out) {
  return testing_support::RunTool(HOTEL_PACK_TOOL, {folder.string(), out.string()});
}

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
  ASSERT_EQ(Pack(dir.path() / "src", out), 0);

  auto archive = engine::AssetArchive::LoadFromFile(out.string());
  ASSERT_TRUE(archive);
  ASSERT_TRUE(archive->LoadSpriteAtlas("shop_atlas"));
  EXPECT_TRUE(archive->LoadSpriteAtlas("shop_atlas")->GetSprite("bundle_1"));
  auto tone = archive->LoadAudioClip("Sound_Button");
  ASSERT_TRUE(tone && tone->hasData());
  EXPECT_NEAR(tone->length, 0.25, 1e-3);
  EXPECT_GT(*std::max_element(tone->samples.begin(), tone->samples.end()), 8000) << "a tone is heard";
  auto quiet = archive->LoadAudioClip("Quiet");
  ASSERT_TRUE(quiet);
  EXPECT_NEAR(quiet->length, 0.5, 1e-3);
  EXPECT_EQ(*std::max_element(quiet->samples.begin(), quiet->samples.end()), 0);

  // The same sources give the same bytes, so builds are repeatable.
  const fs::path again = dir.path() / "again.bundle";
  ASSERT_EQ(Pack(dir.path() / "src", again), 0);
  EXPECT_EQ(testing_support::ReadFile(out), testing_support::ReadFile(again));
}

TEST(HotelPackTool, BrokenSourcesFailAndLeaveNoArchive) {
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
    testing_support::TempDir dir;
    WriteSources(dir, "src");
    if (change.second.empty())
      fs::remove(dir.path() / "src" / change.first);
    else
      dir.Write("src/" + change.first, change.second);
    const fs::path out = dir.path() / "out.bundle";
    EXPECT_EQ(Pack(dir.path() / "src", out), 1);
    EXPECT_FALSE(fs::exists(out));
    EXPECT_FALSE(fs::exists(out.string() + ".new"));
  }
}

}  // namespace
