/*
 * Compares version numbers in the stored download data with fixed thresholds: for hotel 1,
 * 10003999 fails and 10004000 passes, while hotel 2 passes with 1.
 */
#include "level/api_manager_downloads.h"

#include <string>

#include "foundation/data/data_manager.h"

namespace GamePlay::APIManager {

bool CheckHasKeyDownloadGeneralData() { return DataManager::Get()->download.GetInt("general") > 10003999; }

bool CheckHotelIsDownloaded(int hotelId) {
  const int version = DataManager::Get()->download.GetInt("bundle_hot" + std::to_string(hotelId));
  return hotelId == 1 ? version >= 10004000 : version > 0;
}

}  // namespace GamePlay::APIManager
