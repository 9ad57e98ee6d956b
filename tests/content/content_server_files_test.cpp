// The content server's folder that the build makes from content/downloads:
// the hotels' archives hold the folder layout the game's readers expect.

#include <gtest/gtest.h>
#include <zip.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "build/build_settings.h"
#include "foundation/crypto/encrypt_utils.h"
#include "foundation/json/json_utils.h"
#include "foundation/tables/model_download.h"
#include "platform/graphics/image_decoder.h"
#include "platform/json/json.h"
#include "support/files.h"

namespace {

namespace fs = std::filesystem;

const fs::path kSources = fs::path(build_settings::kSourceDir) / "content" / "downloads";
// The build writes this folder, so it has to run before these tests; they compare its output with
// the sources above.
const fs::path kServed = fs::path(build_settings::kBinaryDir) / "content_server";
const fs::path kArt = fs::path(build_settings::kSourceDir) / "content" / "art" / "downloads";

// Entry name to content.
std::map<std::string, std::string> Entries(const fs::path& archive) {
  std::map<std::string, std::string> out;
  int error = 0;
  zip_t* za = zip_open(archive.c_str(), ZIP_RDONLY, &error);
  // An archive that cannot be opened gives an empty map, which the caller's check for emptiness
  // turns into a failure.
  if (!za) return out;
  for (zip_int64_t i = 0; i < zip_get_num_entries(za, 0); ++i) {
    zip_stat_t st;
    zip_stat_index(za, i, 0, &st);
    // Sized up front from the entry's uncompressed size, because zip_fread fills a buffer and does
    // not grow it.
    std::string content(st.size, '\0');
    if (zip_file_t* f = zip_fopen_index(za, i, 0)) {
      zip_fread(f, content.data(), content.size());
      zip_fclose(f);
    }
    // The name belongs to the open archive, so it is copied into the map's key before the archive
    // is let go.
    out[st.name] = content;
  }
  // Frees the handle without writing anything back, as the archive was only read.
  zip_discard(za);
  return out;
}

TEST(ContentServerFiles, HotelArchivesHoldTheHotelFolderWithEncipheredLevelAndUpgradeFiles) {
  for (int hotel : {2, 3}) {
    const std::string id = std::to_string(hotel);
    SCOPED_TRACE("hotel " + id);
    const auto entries = Entries(kServed / "hotels" / ("hotel" + id + ".zip"));
    ASSERT_FALSE(entries.empty()) << "archive missing or unreadable";
    // Searching from position 0 only makes this a prefix test: "Hotel2/DataFile.json" gives 0,
    // while a bare "DataFile.json" gives npos and fails.
    for (const auto& [name, content] : entries)
      EXPECT_EQ(name.rfind("Hotel" + id + "/", 0), 0u) << name << " lies outside the hotel's folder";
    for (const char* file : {"DataFile.json", "UpgradeConfig.json"}) {
      const std::string name = "Hotel" + id + "/" + file;
      // Stops the test here, since at() below would throw for an absent name.
      ASSERT_TRUE(entries.count(name)) << name;
      // For hotel 2 this is hotels/hotel2/Hotel2/DataFile.json: the source folder repeats the
      // archive's inner layout, so one name serves both.
      const std::string source = testing_support::ReadFile(kSources / "hotels" / ("hotel" + id) / name);
      EXPECT_EQ(EncryptUtils::DecryptStringDefault(entries.at(name)), source) << name;
      EXPECT_NO_THROW(json::Parse(source)) << name;
    }
    // Only the presence of the two atlas entries is checked, not their content.
    EXPECT_TRUE(entries.count("Hotel" + id + "/atlas" + id)) << "the hotel atlas archive";
    EXPECT_TRUE(entries.count("Hotel" + id + "/upgrade" + id)) << "the upgrade atlas archive";
    // The icon the map downloads, drawn from its art.
    const std::string icon = testing_support::ReadFile(kServed / "icons" / ("hotel" + id + ".png"));
    auto picture = engine::DecodeImage(std::vector<uint8_t>(icon.begin(), icon.end()));
    ASSERT_TRUE(picture) << "the icon is a PNG";
    EXPECT_EQ(picture->width, 128);
    EXPECT_TRUE(fs::exists(kArt / "icons" / ("hotel" + id + ".svg")));
  }
  const auto list = JsonUtils::DeserializeObject<std::vector<ModelDownload>>(
      testing_support::ReadFile(kServed / "remote" / "remote_config.json"));
  // Holds for an empty list too: what counts is that the file parses into the type.
  ASSERT_TRUE(list.has_value());
}

}  // namespace
