/*
 * Gathers changed and deleted names per category in one shared log and writes a category as JSON.
 * Recording a name on one side takes it off the other, so the latest action wins and no name
 * stands in both. ClearSyncDatas drops all categories together.
 */
#include "foundation/data/data_sync_utils_change_log.h"

#include <algorithm>

#include "platform/engine/run_static.h"

namespace DataSyncUtils {

namespace {

engine::RunStatic<ChangeLog>& Log() {
  static engine::RunStatic<ChangeLog> log;
  return log;
}

// The table governs the wipe as much as the log. The social access token
// itself is never kept in the preference store; its entry only makes sure a
// wipe would not touch such a key.
const json::OrderedMap<std::string, DATA_TYPE> kIgnored = {
    {"dl_i", DATA_TYPE::STRING},
    {"dl_s", DATA_TYPE::STRING},
    {"dl_f", DATA_TYPE::STRING},
    {"remote_api_config", DATA_TYPE::STRING},
    {"country", DATA_TYPE::STRING},
    {"countryCode", DATA_TYPE::STRING},
    {"SyncUserId", DATA_TYPE::INT},
    {"SyncUserName", DATA_TYPE::STRING},
    {"SyncFullName", DATA_TYPE::STRING},
    {"SyncLoginType", DATA_TYPE::INT},
    {"SyncAllData", DATA_TYPE::INT},
    {"FaceBookId", DATA_TYPE::STRING},
    {"FaceBookName", DATA_TYPE::STRING},
    {"FaceBookAvatarUrl", DATA_TYPE::STRING},
    {"FaceBookToken", DATA_TYPE::STRING},
    {"SyncLastTime", DATA_TYPE::STRING},
    {"SyncForceLastDeviceId", DATA_TYPE::INT},
    {"onesignal_token", DATA_TYPE::STRING},
    {"onesignal_user_id", DATA_TYPE::STRING},
};

}  // namespace

const ChangeLog& dictDataSync() { return Log().get(); }

const json::OrderedMap<std::string, DATA_TYPE>& dictIgnoredKey() { return kIgnored; }

bool IsIgnoredKey(std::string_view key) { return kIgnored.contains(std::string(key)); }

// Setting a name to 3 and then to 2 leaves one entry holding 2.
void AddChangedKey(const std::string& cateId, const std::string& k, SyncValue v) {
  if (IsIgnoredKey(cateId) || IsIgnoredKey(k)) return;
  // The lookup creates the category, so the kept-key test must come first; otherwise an ignored
  // change would make IsNeedSync true.
  SyncCategory& category = Log().get()[cateId];
  if (!category.ch) category.ch.emplace();
  category.ch->insert_or_assign(k, std::move(v));
  // Only the name goes; a list emptied this way still exists and is still written.
  if (category.del)
    category.del->erase(std::remove(category.del->begin(), category.del->end(), k), category.del->end());
}

void AddDeletedKey(const std::string& cateId, const std::string& k) {
  if (IsIgnoredKey(cateId) || IsIgnoredKey(k)) return;
  SyncCategory& category = Log().get()[cateId];
  if (!category.del) {
    category.del.emplace();
    // Decided once, when the deletions first appear: with changes already present they come
    // second. Neither member is removed singly later, so the order holds until the log is cleared.
    category.delFirst = !category.ch.has_value();
  }
  // The search keeps each deleted name single, however often it is deleted.
  if (std::find(category.del->begin(), category.del->end(), k) == category.del->end()) category.del->push_back(k);
  if (category.ch) category.ch->erase(k);
}

bool IsNeedSync() { return !Log().get().empty(); }

void ClearSyncDatas() { Log().get().clear(); }

}  // namespace DataSyncUtils

namespace json {

// A member that never came into being is left out, while an empty one is written. The has-value
// tests must guard both calls, because the lambdas dereference the optionals unchecked.
void Converter<DataSyncUtils::SyncCategory>::Write(Writer& w, const DataSyncUtils::SyncCategory& c) {
  auto writeCh = [&] {
    w.Key(DataSyncUtils::DEFAULT_CHANGED_KEY);
    WriteValue(w, *c.ch);
  };
  auto writeDel = [&] {
    w.Key(DataSyncUtils::DEFAULT_DELETE_KEY);
    WriteValue(w, *c.del);
  };
  w.BeginObject();
  if (c.delFirst) {
    if (c.del) writeDel();
    if (c.ch) writeCh();
  } else {
    if (c.ch) writeCh();
    if (c.del) writeDel();
  }
  w.EndObject();
}

}  // namespace json
