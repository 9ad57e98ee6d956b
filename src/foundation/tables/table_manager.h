#pragma once

#include <memory>
#include <stdexcept>
#include <string>

#include "foundation/singleton/singleton_persistent.h"
#include "foundation/tables/table_achievement.h"
#include "foundation/tables/table_ads.h"
#include "foundation/tables/table_audio.h"
#include "foundation/tables/table_booster.h"
#include "foundation/tables/table_bundle_gameplay.h"
#include "foundation/tables/table_bundle_item.h"
#include "foundation/tables/table_bundle_ui.h"
#include "foundation/tables/table_daily_bonus.h"
#include "foundation/tables/table_easter_day.h"
#include "foundation/tables/table_event_tracking.h"
#include "foundation/tables/table_global.h"
#include "foundation/tables/table_iap.h"
#include "foundation/tables/table_iap_item.h"
#include "foundation/tables/table_iap_small.h"
#include "foundation/tables/table_map.h"
#include "foundation/tables/table_replay.h"
#include "foundation/tables/table_second_chance.h"
#include "foundation/tables/table_starter_pack.h"
#include "foundation/tables/table_starter_pack_config.h"
#include "foundation/tables/table_tutorial_map.h"

// A table that could not be loaded: the message names the file and the cause.
class TableLoadError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Holds every configuration table for the run. At creation only `tableAds`
// (the built-in ad configuration) and `tableTutorialMap` (no rows) exist;
// `Init` loads the other 19 and replaces the tutorial table, once per run.
class TableManager : public SingletonPersistent<TableManager> {
 public:
  // The version of the configuration built into the program. A stored
  // "game_config" version above it selects the downloaded set.
  static constexpr int BUILT_IN_VERSION = 10004000;

  std::shared_ptr<TableBundleUI> tableBundleUi;
  std::shared_ptr<TableBundleItem> tableBundleItem;
  std::shared_ptr<TableIAPItem> tableIAPItem;
  std::shared_ptr<TableIAP> tableIAP;
  std::shared_ptr<TableAudio> tableAudio;
  std::shared_ptr<TableBooster> tableBooster;
  std::shared_ptr<TableGlobal> tableGlobal;
  std::shared_ptr<TableMap> tableMap;
  std::shared_ptr<TableIAPSmall> tableIAPSmall;
  std::shared_ptr<TableSecondChance> tableSecondChance;
  std::shared_ptr<TableReplay> tableReplay;
  std::shared_ptr<TableBundleGamePlay> tableBundleGamePlay;
  std::shared_ptr<TableDailyBonus> tableDailyBonus;
  std::shared_ptr<TableAchievement> tableAchievement;
  std::shared_ptr<TableTutorialMap> tableTutorialMap = std::make_shared<TableTutorialMap>();
  std::shared_ptr<TableStarterPackWelcome> tableStarterPack;
  std::shared_ptr<TableStarterPackSuper> tableStarterPackSuper;
  std::shared_ptr<TableStarterPackMega> tableStarterPackMega;
  std::shared_ptr<TableStarterPackConfig> tableStarterPackConfig;
  std::shared_ptr<TableEasterDay> tableEasterDay;
  std::shared_ptr<TableEventTracking> tableEventTracking;
  TableAds tableAds;

  // Loads all 21 tables: the downloaded set when the installed "game_config"
  // version is above BUILT_IN_VERSION, else the built-in set. Any failure of
  // the downloaded set is logged in one line and answered by the whole
  // built-in set. A failure of the built-in set raises TableLoadError; the
  // tables loaded before it stay.
  void Init();
  // The 21 tables from one set, in load order, each stored as soon as it has
  // loaded; the first failure raises TableLoadError.
  void LoadConfig();
  void LoadLocalConfig();

  // The manager when it exists; never creates it.
  static TableManager* Current() { return instance.get(); }

 protected:
  void Awake() override;

 private:
  void Load(TableSource source);
};
