/*
 * Filters the server's progress text down to the members that belong to the player's data items.
 * DataItemsOnly parses the text and asks IsDataItemKey about each top-level key, which accepts
 * numbered hotel and region keys by their shape and the fixed items by their own storage keys. A
 * new data item must be added to that check, or its server copy is dropped.
 */
#include "online/login/server_progress.h"

#include <cctype>

#include "foundation/data/data_manager.h"
#include "foundation/data/data_sync_utils_change_log.h"
#include "foundation/utils/log_manager.h"
#include "platform/json/json.h"

namespace ServerProgress {

namespace {

// Takes `prefix` then at least one digit off the front of `key`.
bool TakeNumbered(std::string_view& key, std::string_view prefix) {
  if (!key.starts_with(prefix)) return false;
  size_t i = prefix.size();
  while (i < key.size() && std::isdigit(static_cast<unsigned char>(key[i]))) ++i;
  // At least one digit is required, and on failure `key` is left unchanged. With "hot_",
  // "hot_12_upgr_i" leaves "_upgr_i", while "hot__i" fails.
  if (i == prefix.size()) return false;
  key.remove_prefix(i);
  return true;
}

bool IsTypedSuffix(std::string_view rest) { return rest == "_i" || rest == "_f" || rest == "_s"; }

// "hot_N" + ("" | "_upgr" | "_lvlstg") + "_i/_f/_s", "hot_N_upgr", "reg_N" + "_i/_f/_s".
bool IsHotelOrRegionKey(std::string_view key) {
  std::string_view rest = key;
  if (TakeNumbered(rest, "reg_")) return IsTypedSuffix(rest);
  rest = key;
  if (!TakeNumbered(rest, "hot_")) return false;
  // "_upgr" is accepted without a type suffix, but "_lvlstg" is not: "hot_3_upgr" passes and
  // "hot_3_lvlstg" fails.
  if (rest == "_upgr" || IsTypedSuffix(rest)) return true;
  for (std::string_view part : {std::string_view("_upgr"), std::string_view("_lvlstg")})
    if (rest.starts_with(part) && IsTypedSuffix(rest.substr(part.size()))) return true;
  return false;
}

}  // namespace

bool IsDataItemKey(std::string_view key) {
  // The ignore list is asked first, so it overrules a key that would match below.
  if (DataSyncUtils::IsIgnoredKey(key)) return false;
  if (IsHotelOrRegionKey(key)) return true;
  DataManager* data = DataManager::Get();
  const DataItemBase* fixed[] = {&data->currency, &data->achievement, &data->download,
                                 &data->common,   &data->dailyTask,   &data->level,
                                 &data->tutorial, &data->starterPack, &data->evtPopup};
  for (const DataItemBase* item : fixed) {
    if (key == item->intStorageKey() || key == item->floatStorageKey() || key == item->stringStorageKey()) return true;
  }
  // Of the fixed items, only achievement has its object key accepted as well.
  return key == data->achievement.objectStorageKey();
}

std::string DataItemsOnly(std::string_view allDatas) {
  // Empty input stays empty instead of reaching the parser.
  if (allDatas.empty()) return "";
  json::Value root;
  try {
    root = json::Parse(allDatas);
  } catch (const json::JsonError&) {
    return std::string(allDatas);
  }
  if (!root.is_object()) return std::string(allDatas);
  json::Value kept = json::Value::object();
  std::string dropped;
  for (auto it = root.begin(); it != root.end(); ++it) {
    // Only top-level keys are judged; a kept member's value is copied whole.
    if (IsDataItemKey(it.key()))
      kept[it.key()] = it.value();
    else
      dropped += (dropped.empty() ? "" : ", ") + it.key();
  }
  if (!dropped.empty())
    LogManager::LogErrorFormat("Server data: keys outside the player's data ignored : {0}", dropped);
  // If every key was dropped this is "{}", not "".
  return kept.dump();
}

}  // namespace ServerProgress
