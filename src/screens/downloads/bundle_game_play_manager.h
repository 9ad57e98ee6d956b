#pragma once

#include <optional>

#include "screens/downloads/model_download.h"

// Per-hotel content: which row of the hotel-content table applies to a
// hotel and whether its content is needed or installed. The downloads
// themselves come with the downloader.
class BundleGamePlayManager {
 public:
  // The first row of the hotel; none when the table is missing or empty or no row matches.
  static std::optional<ModelDownload> GetModelDownload(int hotelId);
  // The hotel has a row whose version is not 0.
  static bool NeedDownload(int hotelId);
  // ... and the version stored under the row's key is above 0.
  static bool IsDownloaded(int hotelId);
};
