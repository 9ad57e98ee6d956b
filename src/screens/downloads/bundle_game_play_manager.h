#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "foundation/tables/model_download.h"
#include "platform/graphics/sprite.h"

// Per-hotel content: which row of the hotel-content table applies to a
// hotel, whether its content is needed or installed and where it lives; the
// on-demand download of one hotel, the start-up updates, and hotel icons
// through a file cache. Keeps no state of its own.
class BundleGamePlayManager {
 public:
  // The cache folder of hotel icons under the persistent data folder.
  static constexpr const char* HOTEL_ICON_FOLDER = "hotel_icon";

  // The first row of the hotel; none when the table is missing or empty or no row matches.
  static std::optional<ModelDownload> GetModelDownload(int hotelId);
  // The persistent data folder / the row's `path_save` / "Hotel" + id; the
  // empty text when the hotel has no row (or its folder would leave the
  // persistent data folder).
  static std::string GetHotelPath(int hotelId);
  // The hotel has a row whose version is not 0.
  static bool NeedDownload(int hotelId);
  // ... and the version stored under the row's key is above 0.
  static bool IsDownloaded(int hotelId);
  static bool NeedReDownload() { return false; }

  // At start-up: one background batch of the rows to update (hotel 1 while
  // its row is above the built-in version; any other hotel installed before
  // at an older version). Returns at once.
  static void CheckHasBundleAutoUpdate();
  // Downloads and installs one hotel's archive: `onProgress` takes the
  // percentage; `onDone` runs once it is unpacked and recorded, `onError`
  // when the transfer, the archive or its unpacking failed, or when the row
  // is no archive. A missing `config` logs "Download config is NULL" and runs
  // nothing.
  static void Download(const std::optional<ModelDownload>& config, std::function<void(float percent)> onProgress,
                       std::function<void()> onDone, std::function<void()> onError);
  // The icon at `url`: from the cache at once (within the call), else after
  // its download, with no sprite when the file is no image. A request for an
  // address already being fetched waits for that transfer and gets the same
  // answer. A failed download runs no callback and caches nothing; a cached
  // icon is never fetched again.
  static void LoadHotelIcon(const std::string& url,
                            std::function<void(std::shared_ptr<engine::Sprite> sprite)> callBack);
};
