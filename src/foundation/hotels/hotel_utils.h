#pragma once

#include <string>

class HotelUtils {
 public:
  // The localised text of "hotel" + id (hotel3 for hotel 3), without parameters.
  static std::string GetHotelNameI18n(int hotelId);
};
