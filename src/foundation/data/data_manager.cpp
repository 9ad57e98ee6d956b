/*
 * Routes progress calls to the data items and makes hotel and region items on demand. The amounts
 * live in the items, whose getters and setters do the loading and saving. Start has to run before
 * ReloadAll, which otherwise finds an empty list and only drops the caches.
 */
#include "foundation/data/data_manager.h"

#include <cstdint>

namespace {
// The stored counts wrap around like the game's 32-bit integers, never
// overflowing into undefined behaviour.
int Plus(int a, int b) { return static_cast<int>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b)); }
// Minus(-2147483648, 1) gives 2147483647.
int Minus(int a, int b) { return static_cast<int>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b)); }
}  // namespace

void DataManager::Start() { listDataItem = {&currency, &achievement, &dailyTask, &level, &tutorial}; }

// The lookup inserts an empty slot for a new id and fills it at once, so until the cache is
// dropped all callers share one object per hotel. The id is not checked.
std::shared_ptr<DataHotel> DataManager::GetDataHotel(int id) {
  auto& slot = dictDataHotels[id];
  if (!slot) slot = std::make_shared<DataHotel>(id);
  return slot;
}

std::shared_ptr<DataRegion> DataManager::GetDataRegion(int regionId) {
  auto& slot = dictDataRegions[regionId];
  if (!slot) slot = std::make_shared<DataRegion>(regionId);
  return slot;
}

int DataManager::GetHotelLevel(int hotelId) { return GetDataHotel(hotelId)->Level(); }

// The result points at the upgrade member but shares ownership of the whole hotel, so it stays
// valid after the cache lets the hotel go.
std::shared_ptr<DataUpgrade> DataManager::GetDataUpgrade(int hotelId) {
  auto hotel = GetDataHotel(hotelId);
  return std::shared_ptr<DataUpgrade>(hotel, &hotel->upgrade);
}

int DataManager::GetGem() { return currency.Gems(); }
void DataManager::SetGem(int num) { currency.SetGems(num); }
void DataManager::AddGem(int num) { currency.SetGems(Plus(currency.Gems(), num)); }
void DataManager::CostGem(int num) { currency.SetGems(Minus(currency.Gems(), num)); }

int DataManager::GetCoin(int hotelId) { return GetDataHotel(hotelId)->Coins(); }
void DataManager::SetCoin(int hotelId, int num) { GetDataHotel(hotelId)->SetCoins(num); }
void DataManager::AddCoin(int hotelId, int num) {
  auto hotel = GetDataHotel(hotelId);
  hotel->SetCoins(Plus(hotel->Coins(), num));
}
void DataManager::CostCoin(int hotelId, int num) {
  auto hotel = GetDataHotel(hotelId);
  hotel->SetCoins(Minus(hotel->Coins(), num));
}

int DataManager::GetCoinRegion(int regionId) { return GetDataRegion(regionId)->Coins(); }
void DataManager::SetCoinRegion(int regionId, int num) { GetDataRegion(regionId)->SetCoins(num); }

// Level 12 is kept under the name "12"; its first read stores 0.
int DataManager::GetLevelStage(int levelId) { return level.GetInt(std::to_string(levelId), 0); }
void DataManager::SetLevelStage(int levelId, int stage) { level.SetInt(std::to_string(levelId), stage); }

// Listed items read the store right here, hotels and regions only when next requested.
void DataManager::ReloadAll() {
  for (DataItemBase* item : listDataItem) item->LoadAll("", "", "");
  dictDataRegions = {};
  dictDataHotels = {};
}

void DataManager::ResetDictDataHotel() { dictDataHotels = {}; }
