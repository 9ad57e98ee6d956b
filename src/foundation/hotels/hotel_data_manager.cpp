#include "foundation/hotels/hotel_data_manager.h"

#include "foundation/data/data_manager.h"
#include "platform/engine/run_static.h"
#include "screens/downloads/bundle_game_play_manager.h"

namespace {
engine::RunStatic<HotelDataManager::MapRows> listHotelData;
}  // namespace

void HotelDataManager::Init(MapRows list) {
  if (list) listHotelData.get() = std::move(list);
}

const HotelDataManager::MapRows& HotelDataManager::GetListMapData() { return listHotelData.get(); }

bool HotelDataManager::CanPlayNow(int hotelId) {
  if (DataManager::Get()->GetDataHotel(hotelId)->UnLock() == 0) return false;
  return !BundleGamePlayManager::NeedDownload(hotelId) || BundleGamePlayManager::IsDownloaded(hotelId);
}
