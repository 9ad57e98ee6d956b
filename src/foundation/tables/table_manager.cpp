#include "foundation/tables/table_manager.h"

#include <exception>
#include <typeinfo>

#include "foundation/data/data_manager.h"
#include "foundation/tables/current_table_global.h"
#include "foundation/utils/log_manager.h"
#include "platform/core/type_name.h"

namespace {

// The installed version of the configuration set: the int "game_config" of
// the download item, 0 when absent (reading stores nothing).
int InstalledConfigVersion() { return DataManager::Get()->download.GetInt("game_config"); }

// Runs one table reader and stores its table; a failure names the file.
template <class T>
void LoadTable(std::shared_ptr<T>& field, TableSource source) {
  try {
    field = source == TableSource::Remote ? T::LoadConfig() : T::LoadLocalConfig();
  } catch (const std::exception& e) {
    throw TableLoadError(std::string(T::TABLE_NAME) + ": " + engine::SimpleTypeName(typeid(e)) + ": " + e.what());
  }
}

}  // namespace

void TableManager::Awake() {
  SingletonPersistent<TableManager>::Awake();
  // Readers of the global rules see this manager's table once it has loaded.
  SetTableGlobalSource([] {
    const TableManager* manager = Current();
    return manager ? manager->tableGlobal.get() : nullptr;
  });
}

void TableManager::Init() {
  if (InstalledConfigVersion() > BUILT_IN_VERSION) {
    try {
      LoadConfig();
      return;
    } catch (const std::exception& e) {
      LogManager::LogError(std::string("msg : ") + engine::SimpleTypeName(typeid(e)) + ": " + e.what());
    }
  }
  LoadLocalConfig();
}

void TableManager::LoadConfig() { Load(TableSource::Remote); }
void TableManager::LoadLocalConfig() { Load(TableSource::Local); }

void TableManager::Load(TableSource source) {
  LoadTable(tableBundleUi, source);
  LoadTable(tableBundleItem, source);
  LoadTable(tableIAPItem, source);
  LoadTable(tableIAP, source);
  LoadTable(tableAudio, source);
  LoadTable(tableBooster, source);
  LoadTable(tableGlobal, source);
  LoadTable(tableMap, source);
  LoadTable(tableIAPSmall, source);
  LoadTable(tableSecondChance, source);
  LoadTable(tableReplay, source);
  LoadTable(tableBundleGamePlay, source);
  LoadTable(tableDailyBonus, source);
  LoadTable(tableAchievement, source);
  LoadTable(tableTutorialMap, source);
  LoadTable(tableStarterPack, source);
  LoadTable(tableStarterPackSuper, source);
  LoadTable(tableStarterPackMega, source);
  LoadTable(tableStarterPackConfig, source);
  LoadTable(tableEasterDay, source);
  LoadTable(tableEventTracking, source);
}
