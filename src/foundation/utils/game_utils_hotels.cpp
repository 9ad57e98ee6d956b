/*
 * Answers hotel questions by combining the map table's order with the stored state of each hotel.
 */
#include "foundation/utils/game_utils_hotels.h"

#include "foundation/data/data_manager.h"
#include "foundation/hotels/hotel_data_manager.h"
#include "foundation/hotels/hotel_utils.h"

namespace GameUtils {

// Walks the table from its end, so the first match is the newest: with flags 1, 1, 0 for hotels 1
// to 3 it returns 2.
int GetNewestHotelId() {
  const auto rows = HotelDataManager::TableRows();
  if (rows)
    for (auto it = rows->rbegin(); it != rows->rend(); ++it)
      if (DataManager::Get()->GetDataHotel(it->hotel_id)->UnLock() == 1) return it->hotel_id;
  return 1;
}

bool IsFeatureUnlocked(const std::optional<UnlockData>& data) {
  if (!data) return false;
  auto hotel = DataManager::Get()->GetDataHotel(data->hotel);
  if (hotel->UnLock() == 0) return false;
  // A rule for level 5 is met from a stored level of 4 on.
  return hotel->Level() >= data->level - 1;
}

std::string GetHotelName(int hotelId) { return HotelUtils::GetHotelNameI18n(hotelId); }

}  // namespace GameUtils
