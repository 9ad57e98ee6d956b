#pragma once

namespace GamePlay::APIManager {

// The general gameplay content ("general") is installed as a download: its
// stored version is above 10003999.
bool CheckHasKeyDownloadGeneralData();
// The hotel's content is installed as a download: its version under
// "bundle_hot" + id is at least 10004000 for hotel 1 (built in at that
// version), above 0 for any other hotel.
bool CheckHotelIsDownloaded(int hotelId);

}  // namespace GamePlay::APIManager
