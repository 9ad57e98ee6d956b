#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "foundation/tables/table_map.h"

// Hotel queries over the map table's rows and the player's hotel items. The
// table loader hands over its row list on every load; the list is shared,
// not copied. A hotel missing from the table gives no row, 40 levels, false
// or hotel 1.
class HotelDataManager {
 public:
  using MapRows = std::shared_ptr<std::vector<MapData>>;

  // Keeps `list` as the hotel rows, unless it is missing.
  static void Init(MapRows list);
  // The rows last handed over; none before the first load.
  static const MapRows& GetListMapData();
  // The rows of the map table in force (TableManager's), or none before the tables load.
  static MapRows TableRows();
  // The first row of the hotel in the map table; none when it has no row.
  static std::optional<MapData> GetMapDataById(int hotelId);
  // That row's `total_level`; 40 for a hotel without a row.
  static int GetTotalLevel(int hotelId);
  // The row before / after the hotel's row; the row itself at either end;
  // none when the hotel has no row.
  static std::optional<MapData> FindPrevMapData(int currentHotelId);
  static std::optional<MapData> FindNextMapData(int currentHotelId);
  // Hotel 1 always; any other hotel when its unlock flag is 1.
  static bool IsUnLock(int hotelId);
  // Stores hotel 1 as unlocked when it is not yet.
  static void SetUnlockHotel1();
  // The hotel has passed all its levels; false for a missing row.
  static bool IsCompleteAllLevel(const std::optional<MapData>& mapData);
  // Unlocked (any value but 0), and its content needs no download or is installed.
  static bool CanPlayNow(int hotelId);
  // The newest hotel that is unlocked (flag 1) and whose content is
  // installed, as a new row of only its hotel and region; hotel 1 of
  // region 1 when none is.
  static MapData GetNewestMapDataCanPlay();
};
