#include "screens/downloads/bundle_game_play_manager.h"

#include "foundation/data/data_manager.h"
#include "foundation/tables/table_manager.h"

std::optional<ModelDownload> BundleGamePlayManager::GetModelDownload(int hotelId) {
  TableManager* tables = TableManager::Current();
  if (!tables || !tables->tableBundleGamePlay) return std::nullopt;
  for (const ModelDownload& row : tables->tableBundleGamePlay->configs)
    if (row.hotel_id == hotelId) return row;
  return std::nullopt;
}

bool BundleGamePlayManager::NeedDownload(int hotelId) {
  auto row = GetModelDownload(hotelId);
  return row && row->version != 0;
}

bool BundleGamePlayManager::IsDownloaded(int hotelId) {
  auto row = GetModelDownload(hotelId);
  if (!row || row->version == 0) return false;
  return DataManager::Get()->download.GetInt(row->file_key.value_or("")) > 0;
}
