/*
 * Answers hotel questions by joining the map table's rows with the player's stored unlock flag and
 * level. Lookups scan the rows of the table in force, and the row order alone decides which hotel
 * is previous, next or newest. The list kept by Init is read only through GetListMapData; the
 * other queries fetch their rows through TableRows.
 */
#include "foundation/hotels/hotel_data_manager.h"

#include "foundation/data/data_manager.h"
#include "foundation/tables/table_manager.h"
#include "platform/engine/run_static.h"
#include "screens/downloads/bundle_game_play_manager.h"

namespace {
engine::RunStatic<HotelDataManager::MapRows> listHotelData;
}  // namespace

void HotelDataManager::Init(MapRows list) {
  if (list) listHotelData.get() = std::move(list);
}

const HotelDataManager::MapRows& HotelDataManager::GetListMapData() { return listHotelData.get(); }

namespace {

// Gives -1 for a missing list as well as for an unknown id, so a caller holding an index of 0 or
// more may dereference the rows without another check.
int FindIndex(const HotelDataManager::MapRows& rows, int hotelId) {
  if (!rows) return -1;
  for (size_t i = 0; i < rows->size(); ++i)
    if ((*rows)[i].hotel_id == hotelId) return static_cast<int>(i);
  return -1;
}

std::optional<MapData> Neighbour(int hotelId, int step) {
  const auto rows = HotelDataManager::TableRows();
  const int index = FindIndex(rows, hotelId);
  if (index < 0) return std::nullopt;
  const int next = index + step;
  // With three rows, index 2 and step 1 give 3, which is past the end, so row 2 itself comes back.
  // A caller recognises the end by getting the same hotel id again.
  if (next < 0 || next >= static_cast<int>(rows->size())) return (*rows)[index];
  return (*rows)[next];
}

}  // namespace

HotelDataManager::MapRows HotelDataManager::TableRows() {
  TableManager* tables = TableManager::Current();
  if (!tables || !tables->tableMap) return nullptr;
  return tables->tableMap->datas;
}

std::optional<MapData> HotelDataManager::GetMapDataById(int hotelId) {
  const auto rows = TableRows();
  const int index = FindIndex(rows, hotelId);
  if (index < 0) return std::nullopt;
  return (*rows)[index];
}

int HotelDataManager::GetTotalLevel(int hotelId) {
  auto row = GetMapDataById(hotelId);
  return row ? row->total_level : 40;
}

std::optional<MapData> HotelDataManager::FindPrevMapData(int currentHotelId) { return Neighbour(currentHotelId, -1); }

std::optional<MapData> HotelDataManager::FindNextMapData(int currentHotelId) { return Neighbour(currentHotelId, 1); }

bool HotelDataManager::IsUnLock(int hotelId) {
  return hotelId == 1 || DataManager::Get()->GetDataHotel(hotelId)->UnLock() == 1;
}

void HotelDataManager::SetUnlockHotel1() {
  // CanPlayNow and GetNewestMapDataCanPlay read the stored flag without the exception IsUnLock
  // makes for hotel 1, so the flag itself has to be stored. A value other than 0 is left alone.
  auto hotel = DataManager::Get()->GetDataHotel(1);
  if (hotel->UnLock() == 0) hotel->SetUnLock(1);
}

bool HotelDataManager::IsCompleteAllLevel(const std::optional<MapData>& mapData) {
  if (!mapData) return false;
  return DataManager::Get()->GetDataHotel(mapData->hotel_id)->Level() >= mapData->total_level;
}

bool HotelDataManager::CanPlayNow(int hotelId) {
  if (DataManager::Get()->GetDataHotel(hotelId)->UnLock() == 0) return false;
  return !BundleGamePlayManager::NeedDownload(hotelId) || BundleGamePlayManager::IsDownloaded(hotelId);
}

MapData HotelDataManager::GetNewestMapDataCanPlay() {
  // Walks from the last row backwards, so the first match is the newest and the search can stop
  // there.
  if (const auto rows = TableRows())
    for (auto it = rows->rbegin(); it != rows->rend(); ++it)
      if (DataManager::Get()->GetDataHotel(it->hotel_id)->UnLock() == 1 &&
          BundleGamePlayManager::IsDownloaded(it->hotel_id))
        return MapData(it->hotel_id, it->region_id);
  return MapData(1, 1);
}
