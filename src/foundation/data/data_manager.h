#pragma once

#include <map>
#include <memory>
#include <vector>

#include "foundation/data/data_achievement.h"
#include "foundation/data/data_common.h"
#include "foundation/data/data_currency.h"
#include "foundation/data/data_daily_task.h"
#include "foundation/data/data_download.h"
#include "foundation/data/data_event_popup.h"
#include "foundation/data/data_hotel.h"
#include "foundation/data/data_level_stage.h"
#include "foundation/data/data_region.h"
#include "foundation/data/data_starter_pack.h"
#include "foundation/data/data_tutorial.h"
#include "foundation/data/data_upgrade.h"
#include "foundation/singleton/singleton_persistent.h"

// Owns every data item of the player's progress for the whole run: nine
// fixed items, and one hotel and one region item per id, made at the first
// request and cached. Hotel and region items are shared: a holder of an item
// from before a cache replacement keeps using that older copy.
class DataManager : public SingletonPersistent<DataManager> {
 public:
  static DataManager* Get() { return Instance(); }

  DataCurrency currency{"cr"};
  DataAchievement achievement{"achi"};
  DataDownLoad download{"dl"};
  DataCommon common{"common"};
  DataDailyTask dailyTask{"dt_data"};
  DataLevelStage level{"lvl"};
  DataTutorial tutorial{"tutorial"};
  DataStarterPack starterPack{"starter_pack"};
  DataEventPopup evtPopup{"evt_popup"};
  std::map<int, std::shared_ptr<DataHotel>> dictDataHotels;
  std::map<int, std::shared_ptr<DataRegion>> dictDataRegions;
  // The items of the full upload and of the reload, filled when the manager starts.
  std::vector<DataItemBase*> listDataItem;

  std::shared_ptr<DataHotel> GetDataHotel(int id);
  std::shared_ptr<DataRegion> GetDataRegion(int regionId);
  int GetHotelLevel(int hotelId);
  std::shared_ptr<DataUpgrade> GetDataUpgrade(int hotelId);

  // No bounds, no events, no analytics: the currency code adds those.
  int GetGem();
  void SetGem(int num);
  void AddGem(int num);
  void CostGem(int num);
  int GetCoin(int hotelId);
  void SetCoin(int hotelId, int num);
  void AddCoin(int hotelId, int num);
  void CostCoin(int hotelId, int num);
  int GetCoinRegion(int regionId);
  void SetCoinRegion(int regionId, int num);
  int GetLevelStage(int levelId);
  void SetLevelStage(int levelId, int stage);

  // After the store was replaced or wiped: the upload items re-read the
  // store, and the region and hotel caches start afresh. The download,
  // common, starter-pack and event-popup items keep what they hold.
  void ReloadAll();
  // The next request of any hotel reads it from the store again.
  void ResetDictDataHotel();

 protected:
  void Start() override;
};
