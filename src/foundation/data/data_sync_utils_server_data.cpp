#include "foundation/data/data_sync_utils_server_data.h"

#include <charconv>
#include <cstdint>
#include <exception>
#include <utility>
#include <variant>
#include <vector>

#include "foundation/data/data_achievement.h"
#include "foundation/data/data_item_base.h"
#include "foundation/data/data_manager.h"
#include "foundation/data/data_sync_utils_change_log.h"
#include "foundation/json/json_utils.h"
#include "foundation/utils/log_manager.h"
#include "platform/json/json.h"
#include "platform/json/writer.h"
#include "platform/preferences/preferences.h"

namespace DataSyncUtils {

namespace {

bool IsUpgradeName(std::string_view name) { return name.find("upgr") != std::string_view::npos; }

// A value's text: a JSON text's content, or the compact JSON of anything else.
std::string TextOf(const json::Value& v) {
  if (v.is_string()) return v.get<std::string>();
  json::Writer w;
  w.Raw(v);
  return w.take();
}

struct NotWholeNumber {};

// A whole number read from its decimal text; null reads 0.
int32_t WholeNumber(const json::Value& v) {
  if (v.is_null()) return 0;
  const std::string text = TextOf(v);
  int32_t out = 0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  if (ec != std::errc() || ptr != end || text.empty()) throw NotWholeNumber{};
  return out;
}

std::optional<UpgradeModel> UpgradeFromArray(const json::Value& a) {
  if (a.is_null()) return std::nullopt;
  if (!a.is_array()) throw NotWholeNumber{};
  if (a.size() < 4) return std::nullopt;
  UpgradeModel m;
  m.id = WholeNumber(a[0]);
  m.level = WholeNumber(a[1]);
  if (!a[2].is_null()) m.time_dv = TextOf(a[2]);
  m.claim_dv = WholeNumber(a[3]);
  m.w_ad = a.size() >= 5 ? WholeNumber(a[4]) : 0;
  return m;
}

}  // namespace

std::optional<std::string> GetUpgradeNewDataJson(std::string_view, std::string_view rawJson) {
  try {
    const json::Value root = json::Parse(rawJson);
    if (!root.is_object()) return std::nullopt;
    json::OrderedMap<int, UpgradeModel> records;
    for (auto it = root.begin(); it != root.end(); ++it) {
      WholeNumber(json::Value(it.key()));  // member names must be whole numbers
      const std::string text = TextOf(it.value());
      std::optional<UpgradeModel> record;
      if (text.starts_with("{"))
        record = JsonUtils::DeserializeObject<UpgradeModel>(text);
      else
        record = UpgradeFromArray(json::Parse(text));
      if (record) records.insert_or_assign(record->id, std::move(*record));
    }
    return JsonUtils::SerializeObject(records);
  } catch (const NotWholeNumber&) {
    return std::nullopt;
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

namespace {

// The kept keys present in the store, as writes that put them back by their
// kinds after a wipe.
std::vector<std::pair<std::string, std::optional<engine::PreferenceValue>>> KeptValues(
    const engine::PreferenceStore& store) {
  std::vector<std::pair<std::string, std::optional<engine::PreferenceValue>>> kept;
  for (const auto& [key, kind] : dictIgnoredKey()) {
    if (!store.HasKey(key)) continue;
    switch (kind) {
      case DATA_TYPE::INT:
        kept.emplace_back(key, store.GetInt(key));
        break;
      case DATA_TYPE::FLOAT:
        kept.emplace_back(key, store.GetFloat(key));
        break;
      case DATA_TYPE::STRING:
        kept.emplace_back(key, store.GetString(key));
        break;
    }
  }
  return kept;
}

bool EndsWith(std::string_view name, std::string_view end) { return name.ends_with(end); }

// Raises when `text` would not read back under `name` the way the data
// items read it (a typed dictionary, the achievement records): applying it
// would wipe progress for a value that then reads as empty.
void CheckReadable(const std::string& name, const std::string& text) {
  try {
    if (EndsWith(name, "_i"))
      JsonUtils::DeserializeObject<DataItemBase::IntValues>(text);
    else if (EndsWith(name, "_f"))
      JsonUtils::DeserializeObject<DataItemBase::FloatValues>(text);
    else if (EndsWith(name, "_s"))
      JsonUtils::DeserializeObject<DataItemBase::StringValues>(text);
    else if (name == DataManager::Get()->achievement.storageKey())
      JsonUtils::DeserializeObject<DataAchievement::Records>(text);
  } catch (const std::exception& e) {
    throw json::JsonError("member " + name + " cannot be read: " + e.what());
  }
}

}  // namespace

void DeleteAllKeyWithIgnore() {
  auto& store = engine::Preferences::Current();
  // One transaction: a kill during the wipe leaves the store as it was.
  try {
    store.Commit(engine::PreferenceChanges{true, KeptValues(store)});
  } catch (const std::exception& e) {
    LogManager::LogErrorFormat("DeleteAllKeyWithIgnore Exception : {0}", e.what());
  }
}

void ReloadGameData() { DataManager::Get()->ReloadAll(); }

void SaveData(std::string_view jsonData) {
  if (jsonData.empty()) return;
  // Everything is read and converted before the wipe, so a bad copy leaves the store as it was.
  std::vector<std::pair<std::string, std::string>> writes;
  std::string skipped;  // kept keys the copy named
  try {
    const json::Value root = json::Parse(jsonData);
    if (!root.is_object()) throw json::JsonError("the server data is not a JSON object");
    for (auto it = root.begin(); it != root.end(); ++it) {
      const json::Value& v = it.value();
      if (IsUpgradeName(it.key()) && !v.is_null() && !v.is_string())
        throw json::JsonError("upgrade member " + it.key() + " is not a text");
    }
    for (auto it = root.begin(); it != root.end(); ++it) {
      const std::string& name = it.key();
      const json::Value& v = it.value();
      if (name.empty() || v.is_null()) continue;
      if (IsIgnoredKey(name)) {
        skipped += (skipped.empty() ? "" : ", ") + name;
        continue;
      }
      std::string text = TextOf(v);
      if (text.empty()) continue;
      if (IsUpgradeName(name)) {
        std::optional<std::string> converted = GetUpgradeNewDataJson(name, text);
        if (!converted || converted->empty()) continue;
        text = std::move(*converted);
      } else {
        CheckReadable(name, text);
      }
      writes.emplace_back(name, std::move(text));
    }
  } catch (const std::exception& e) {
    LogManager::LogErrorFormat("SaveData Exception : {0}", e.what());
    return;
  }
  if (!skipped.empty()) LogManager::LogErrorFormat("SaveData skips local-only keys : {0}", skipped);
  // The wipe and the server copy in one transaction: after a kill at any
  // moment the store holds the old progress or the new one, whole.
  auto& store = engine::Preferences::Current();
  engine::PreferenceChanges changes{true, KeptValues(store)};
  for (auto& [name, text] : writes) changes.writes.emplace_back(name, std::move(text));
  try {
    store.Commit(changes);
  } catch (const std::exception& e) {
    LogManager::LogErrorFormat("SaveData Exception : {0}", e.what());
    return;
  }
  ReloadGameData();
}

}  // namespace DataSyncUtils
