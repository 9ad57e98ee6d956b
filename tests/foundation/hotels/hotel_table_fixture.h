#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "foundation/data/data_manager.h"
#include "foundation/hotels/hotel_data_manager.h"
#include "foundation/tables/table_manager.h"

namespace hotel_test {

// A map table and a hotel-content table made in the test, handed over the
// way the table loader does.
inline void UseMapRows(std::vector<MapData> rows) {
  auto table = std::make_shared<TableMap>();
  table->datas = std::make_shared<std::vector<MapData>>(std::move(rows));
  TableManager::Instance()->tableMap = table;
  HotelDataManager::Init(table->datas);
}

inline MapData Row(int hotel, int region, int totalLevel = 40) {
  MapData row(hotel, region);
  row.total_level = totalLevel;
  return row;
}

// One content row per hotel, keyed "bundle_hot" + hotel id.
inline void UseContentRows(const std::vector<std::pair<int, int>>& hotelAndVersion) {
  auto table = std::make_shared<TableBundleGamePlay>();
  for (const auto& [hotel, version] : hotelAndVersion) {
    ModelDownload row;
    row.hotel_id = hotel;
    row.version = version;
    row.file_key = "bundle_hot" + std::to_string(hotel);
    row.is_zip = 1;
    table->configs.push_back(row);
  }
  TableManager::Instance()->tableBundleGamePlay = table;
}

inline void Install(int hotel, int version) {
  DataManager::Get()->download.SetInt("bundle_hot" + std::to_string(hotel), version);
}

inline void Unlock(int hotel, int value = 1) { DataManager::Get()->GetDataHotel(hotel)->SetUnLock(value); }

}  // namespace hotel_test
