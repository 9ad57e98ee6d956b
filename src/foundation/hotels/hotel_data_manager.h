#pragma once

#include <memory>
#include <vector>

#include "foundation/tables/table_map.h"

// Hotel queries over the map table's rows. The table loader hands over its
// row list on every load; the list is shared, not copied.
class HotelDataManager {
 public:
  using MapRows = std::shared_ptr<std::vector<MapData>>;

  // Keeps `list` as the hotel rows, unless it is missing.
  static void Init(MapRows list);
  // The rows last handed over; none before the first load.
  static const MapRows& GetListMapData();
  // Unlocked (any value but 0), and its content needs no download or is installed.
  static bool CanPlayNow(int hotelId);
};
