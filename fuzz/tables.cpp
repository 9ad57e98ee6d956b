// Table and record reading: the input is a downloaded table copy's plain
// text, enciphered as the downloader leaves it, then read by the table
// readers as every one of the 21 tables; and the data items' stored
// dictionaries and records. Errors are the readers' own, never a crash.

#include <cstddef>
#include <cstdint>
#include <exception>
#include <memory>
#include <string>
#include <type_traits>

#include "foundation/crypto/encrypt_utils.h"
#include "foundation/data/achievement_model.h"
#include "foundation/data/upgrade_model.h"
#include "foundation/tables/table_achievement.h"
#include "foundation/tables/table_audio.h"
#include "foundation/tables/table_base.h"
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
#include "fuzz_support.h"
#include "platform/json/ordered_map.h"
#include "platform/json/record.h"
#include "platform/resources/paths.h"

namespace {

constexpr const char* kFile = "fuzz_table.json";

// One table type read from the parsed copy, as the table readers read it
// (the copy is deciphered and parsed once for all of them).
template <class T>
void ReadTable(const json::Value& j) {
  try {
    auto table = std::make_shared<T>();
    if constexpr (requires { T::ROWS; }) {
      if (!j.is_array()) return;
      std::remove_reference_t<decltype((*table).*T::ROWS)> rows{};
      json::ReadInto(j, rows);
    } else {
      json::ReadInto(j, *table);
    }
  } catch (const std::exception&) {
  }
}

template <class T>
void ReadRecord(std::string_view text) {
  try {
    json::FromText<T>(text);
  } catch (const std::exception&) {
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool ready = [] {
    engine::Paths::SetPersistentDataPath(fuzz::ScratchDir());
    return true;
  }();
  (void)ready;
  const std::string_view text = fuzz::Text(data, size);
  // The data items' stored forms.
  ReadRecord<json::OrderedMap<std::string, int32_t>>(text);
  ReadRecord<json::OrderedMap<std::string, float>>(text);
  ReadRecord<json::OrderedMap<std::string, std::string>>(text);
  ReadRecord<json::OrderedMap<int, std::shared_ptr<AchievementModel>>>(text);
  ReadRecord<json::OrderedMap<int, UpgradeModel>>(text);
  // A downloaded table copy, as every table.
  fuzz::WriteFile(TableBase::GetConfigRemoteFilePath(kFile), EncryptUtils::EncryptStringDefault(text));
  json::Value j;
  try {
    j = TableBase::ReadConfig(kFile, TableSource::Remote);
  } catch (const std::exception&) {
    return 0;
  }
  ReadTable<TableBundleUI>(j);
  ReadTable<TableBundleItem>(j);
  ReadTable<TableIAPItem>(j);
  ReadTable<TableIAP>(j);
  ReadTable<TableAudio>(j);
  ReadTable<TableBooster>(j);
  ReadTable<TableGlobal>(j);
  ReadTable<TableMap>(j);
  ReadTable<TableIAPSmall>(j);
  ReadTable<SecondChanceConfig>(j);
  ReadTable<TableReplay>(j);
  ReadTable<TableBundleGamePlay>(j);
  ReadTable<TableDailyBonus>(j);
  ReadTable<TableAchievement>(j);
  ReadTable<TableTutorialMap>(j);
  ReadTable<TableStarterPackWelcome>(j);
  ReadTable<TableStarterPackSuper>(j);
  ReadTable<TableStarterPackMega>(j);
  ReadTable<TableStarterPackConfig>(j);
  ReadTable<TableEasterDay>(j);
  ReadTable<TableEventTracking>(j);
  return 0;
}
