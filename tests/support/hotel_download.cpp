/*
 * Unpacks a hotel's zip from the build folder and, only if that worked, sets its download flag to
 * 1, "bundle_hot2" for hotel 2.
 */
#include "support/hotel_download.h"

#include "build/build_settings.h"
#include "foundation/data/data_manager.h"
#include "platform/zip/zip_extractor.h"

namespace testing_support {

std::string InstallHotelDownload(int hotel, const std::filesystem::path& dataDir) {
  const std::filesystem::path zip = std::filesystem::path(build_settings::kBinaryDir) / "content_server/hotels" /
                                    ("hotel" + std::to_string(hotel) + ".zip");
  const engine::ZipExtractResult result = engine::ExtractZip(zip, dataDir / "GamePlayData/Hotel");
  // Must not return an empty text, which the caller would take for success.
  if (!result.ok) return result.error.empty() ? "cannot unpack " + zip.string() : result.error;
  DataManager::Get()->download.SetInt("bundle_hot" + std::to_string(hotel), 1);
  return "";
}

}  // namespace testing_support
