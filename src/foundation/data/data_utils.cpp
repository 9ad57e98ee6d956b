/*
 * Offers two independent sets of helpers. The Sync and AddDeletedKey methods only add entries to
 * the change log, under the category name the item gives for that value type. The others work on
 * the preference store and log nothing, so a change that must be both kept and uploaded needs a
 * call of each kind.
 */
#include "foundation/data/data_utils.h"

#include "foundation/data/data_item_base.h"
#include "foundation/data/data_sync_utils_change_log.h"
#include "foundation/data/preferences_manager.h"
#include "platform/preferences/preferences.h"

void DataUtils::SetIntSync(const DataItemBase& data, const std::string& k, int v) {
  // int32_t is the whole-number alternative of SyncValue.
  DataSyncUtils::AddChangedKey(data.intStorageKey(), k, static_cast<int32_t>(v));
}

void DataUtils::SetStringSync(const DataItemBase& data, const std::string& k, const std::string& v) {
  DataSyncUtils::AddChangedKey(data.stringStorageKey(), k, v);
}

void DataUtils::SetFloatSync(const DataItemBase& data, const std::string& k, float v) {
  DataSyncUtils::AddChangedKey(data.floatStorageKey(), k, v);
}

void DataUtils::DeleteIntSync(const DataItemBase& data, const std::string& k) {
  DataSyncUtils::AddDeletedKey(data.intStorageKey(), k);
}

void DataUtils::DeleteFloatSync(const DataItemBase& data, const std::string& k) {
  DataSyncUtils::AddDeletedKey(data.floatStorageKey(), k);
}

void DataUtils::DeleteStringSync(const DataItemBase& data, const std::string& k) {
  DataSyncUtils::AddDeletedKey(data.stringStorageKey(), k);
}

// Takes the category name ready-made, which suits categories without a typed helper, such as
// object records.
void DataUtils::AddDeletedKey(const std::string& cateId, const std::string& key) {
  DataSyncUtils::AddDeletedKey(cateId, key);
}

int DataUtils::GetInt(const std::string& k, int v) { return PreferencesManager::GetInt(k, v); }
void DataUtils::SetInt(const std::string& k, int v) { PreferencesManager::SetInt(k, v); }
std::string DataUtils::GetString(const std::string& k, const std::string& v) {
  return PreferencesManager::GetString(k, v);
}
void DataUtils::SetString(const std::string& k, const std::string& v) { PreferencesManager::SetString(k, v); }
float DataUtils::GetFloat(const std::string& k, float v) { return PreferencesManager::Getfloat(k, v); }
void DataUtils::SetFloat(const std::string& k, float v) { PreferencesManager::SetFloat(k, v); }
// Tells a stored 0 or "" from an absent key, which the getters cannot do when that is also the
// default.
bool DataUtils::HasKey(const std::string& k) { return engine::Preferences::Current().HasKey(k); }

void DataUtils::DeleteKey(const std::string& k) {
  auto& store = engine::Preferences::Current();
  store.DeleteKey(k);
  store.Save();
}

// Clears the same store the data items load from, but not their memory: DataUpgrade, for one,
// keeps records it has already loaded until its LoadAll.
void DataUtils::DeleteAll() {
  auto& store = engine::Preferences::Current();
  store.DeleteAll();
  store.Save();
}
