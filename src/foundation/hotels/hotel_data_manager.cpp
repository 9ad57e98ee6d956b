#include "foundation/hotels/hotel_data_manager.h"

#include "platform/engine/run_static.h"

namespace {
engine::RunStatic<HotelDataManager::MapRows> listHotelData;
}  // namespace

void HotelDataManager::Init(MapRows list) {
  if (list) listHotelData.get() = std::move(list);
}

const HotelDataManager::MapRows& HotelDataManager::GetListMapData() { return listHotelData.get(); }
