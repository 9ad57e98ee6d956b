/*
 * Keeps the upgrade records in memory in front of a single stored text. Access goes through Dict,
 * which reads that text once; SaveModel rewrites it whole and logs the change, and LoadAll drops
 * the memory copy. Records are shared pointers, so editing a stored record obtained from GetModel
 * shows in ObjectValueToJson even before SaveModel.
 */
#include "foundation/data/data_upgrade.h"

#include <exception>

#include "foundation/data/data_sync_utils_change_log.h"
#include "foundation/data/preferences_manager.h"
#include "foundation/json/json_utils.h"
#include "foundation/utils/log_manager.h"

DataUpgrade::Records& DataUpgrade::Dict() {
  if (dict) return *dict;
  // Filled before the read, so an empty or unreadable text also counts as loaded and is not read
  // again until LoadAll.
  dict.emplace();
  std::string text = PreferencesManager::GetString(objectStorageKey());
  if (text.empty()) return *dict;
  try {
    if (auto parsed = JsonUtils::DeserializeObject<Records>(text))
      for (auto& [id, record] : *parsed)
        if (record) dict->insert_or_assign(id, std::move(record));  // a null record counts as none
  } catch (const std::exception&) {
    dict.emplace();  // unreadable records: start with none, quietly
  }
  return *dict;
}

std::shared_ptr<UpgradeModel> DataUpgrade::GetModel(int id) {
  if (auto* record = Dict().get(id)) return *record;
  auto fresh = std::make_shared<UpgradeModel>();
  fresh->id = id;
  fresh->level = 1;
  return fresh;
}

void DataUpgrade::SaveModel(const std::shared_ptr<UpgradeModel>& data) {
  // Calling Dict first also guarantees that dict holds a value when it is dereferenced below.
  Dict().insert_or_assign(data->id, data);
  try {
    PreferencesManager::SetString(objectStorageKey(), JsonUtils::SerializeObject(*dict));
  } catch (const std::exception&) {
    // The stored text stays as it was; the change is still recorded below.
  }
  AddChangedData(*data);
}

void DataUpgrade::AddChangedData(const UpgradeModel& model) {
  // The snapshot copies the model, so later edits to the shared record do not alter the logged
  // entry.
  DataSyncUtils::AddChangedKey(objectStorageKey(), std::to_string(model.id), UpgradeSnapshot{model});
}

std::string DataUpgrade::ObjectValueToJson() {
  try {
    json::Writer w;
    w.BeginObject();
    for (const auto& [id, record] : Dict()) {
      w.Key(std::to_string(id));
      json::WriteValue(w, UpgradeSnapshot{*record});
    }
    w.EndObject();
    return w.take();
  } catch (const std::exception& e) {
    LogManager::LogError(e.what());
    return "{}";
  }
}

void DataUpgrade::LoadAll(std::string_view, std::string_view, std::string_view) {
  DataItemBase::LoadAll("", "", "");
  dict.reset();
}
