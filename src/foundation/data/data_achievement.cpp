/*
 * Keeps the achievement records in memory and stores them together as one JSON text in the
 * preferences. Datas() loads them on first use. The three changes to score and claimed steps share
 * Change, which edits the live record, reports it to the change log and writes out the whole set.
 * Exceptions from loading, saving or serialising are logged here and not passed on.
 */
#include "foundation/data/data_achievement.h"

#include <cstdint>
#include <exception>

#include "foundation/data/data_sync_utils_change_log.h"
#include "foundation/data/preferences_manager.h"
#include "foundation/json/json_utils.h"
#include "foundation/utils/log_manager.h"

DataAchievement::Records& DataAchievement::Datas() {
  if (!achievementDatas) LoadData();
  return *achievementDatas;
}

void DataAchievement::LoadData() {
  // Comes first so that Datas() has a set to return even when nothing is stored or the text cannot
  // be parsed.
  achievementDatas.emplace();
  std::string text = PreferencesManager::GetString(objectStorageKey());
  if (text.empty()) return;
  try {
    if (auto parsed = JsonUtils::DeserializeObject<Records>(text))
      for (auto& [id, record] : *parsed)
        if (record) achievementDatas->insert_or_assign(id, std::move(record));  // a null record counts as none
  } catch (const std::exception& e) {
    LogManager::LogError(std::string("LoadData : ") + e.what());
    // Leaves an empty set rather than a partly filled one.
    achievementDatas.emplace();
  }
}

void DataAchievement::SaveData() {
  // Datas() loads the records if needed, so a save before any other use cannot write an unloaded
  // set. An empty set leaves the stored text as it was.
  if (Datas().empty()) return;
  try {
    PreferencesManager::SetString(objectStorageKey(), JsonUtils::SerializeObject(*achievementDatas));
  } catch (const std::exception& e) {
    LogManager::LogError(std::string("SaveData : ") + e.what());
  }
}

std::string DataAchievement::AchievementDataToJson() {
  try {
    return JsonUtils::SerializeObject(Datas());
  } catch (const std::exception& e) {
    LogManager::LogError(std::string("AchievementDataToJson : ") + e.what());
    return "{}";
  }
}

std::shared_ptr<AchievementModel> DataAchievement::GetModel(int id) {
  // A stored record is shared with the set: edits through the pointer alter the live record but
  // are neither logged nor saved until a later change does so.
  if (auto* record = Datas().get(id)) return *record;
  auto fresh = std::make_shared<AchievementModel>();
  fresh->id = id;
  return fresh;
}

template <class ChangeFn>
void DataAchievement::Change(int achievementId, ChangeFn change) {
  auto& records = Datas();
  std::shared_ptr<AchievementModel> record;
  if (auto* present = records.get(achievementId)) {
    record = *present;
  } else {
    record = std::make_shared<AchievementModel>();
    record->id = achievementId;
    // Inserted before the edit so that the save includes it: AddScore(4, 3) without a record adds
    // one with score 0, raises it to 3 and stores {"4":{"id":4,"score":3,"cls":0}}.
    records.insert_or_assign(achievementId, record);
  }
  change(*record);
  AddChangedData(record);
  SaveData();
}

void DataAchievement::AddScore(int achievementId, int score, bool) {
  Change(achievementId, [score](AchievementModel& m) {
    // Added as unsigned so that an overflow wraps instead of being undefined.
    m.score = static_cast<int>(static_cast<uint32_t>(m.score) + static_cast<uint32_t>(score));
  });
}

void DataAchievement::SetScore(int achievementId, int score, bool) {
  Change(achievementId, [score](AchievementModel& m) { m.score = score; });
}

void DataAchievement::SetClaimStep(int achievementId, int claimStep, bool) {
  Change(achievementId, [claimStep](AchievementModel& m) { m.cls = claimStep; });
}

void DataAchievement::AddChangedData(const std::shared_ptr<AchievementModel>& modelAchievementData) {
  DataSyncUtils::AddChangedKey(objectStorageKey(), std::to_string(modelAchievementData->id), modelAchievementData);
}

void DataAchievement::LoadAll(std::string_view intValue, std::string_view floatValue, std::string_view stringValue) {
  DataItemBase::LoadAll(intValue, floatValue, stringValue);
  // Records handed out earlier stay alive through their shared pointers, but the set loaded next
  // no longer contains them.
  achievementDatas.reset();
}
