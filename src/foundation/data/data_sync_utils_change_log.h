#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/data/sync_value.h"
#include "platform/json/ordered_map.h"
#include "platform/json/record.h"

// The change log of the player's data: every value a data item stores is
// recorded under its category (the preference key of the item's typed
// dictionary, or of its record dictionary), so that a sync can send only
// what changed. It is not stored: each run starts with an empty log.
namespace DataSyncUtils {

enum class DATA_TYPE { INT = 0, FLOAT = 1, STRING = 2 };

inline constexpr std::string_view DEFAULT_CHANGED_KEY = "ch";
inline constexpr std::string_view DEFAULT_DELETE_KEY = "del";

// One category: the changed names with their latest values, and the deleted
// names. Each member exists from its first use; they are written in the
// order in which they came into being.
struct SyncCategory {
  std::optional<json::OrderedMap<std::string, SyncValue>> ch;
  std::optional<std::vector<std::string>> del;
  bool delFirst = false;
};

using ChangeLog = json::OrderedMap<std::string, SyncCategory>;

// Category name -> record, in the order of first recording.
const ChangeLog& dictDataSync();

// Keys whose changes are never recorded and which survive the store wipe,
// with the kind they are kept as, in their order.
const json::OrderedMap<std::string, DATA_TYPE>& dictIgnoredKey();
bool IsIgnoredKey(std::string_view key);

// Records value `v` of name `k` in category `cateId`; nothing when either is a kept key.
void AddChangedKey(const std::string& cateId, const std::string& k, SyncValue v);
// Records the deletion of `k` in `cateId`; nothing when either is a kept key.
void AddDeletedKey(const std::string& cateId, const std::string& k);
bool IsNeedSync();
void ClearSyncDatas();

}  // namespace DataSyncUtils

namespace json {
template <>
struct Converter<DataSyncUtils::SyncCategory> {
  static void Write(Writer& w, const DataSyncUtils::SyncCategory& c);
};
}  // namespace json
