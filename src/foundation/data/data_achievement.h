#pragma once

#include <memory>
#include <optional>

#include "foundation/data/achievement_model.h"
#include "foundation/data/data_item_base.h"

// The player's achievements: besides the typed dictionaries, one record per
// achievement id, stored as one JSON object under the item's key, e.g.
// {"4":{"id":4,"score":3,"cls":0}}. The records load at their first use.
class DataAchievement : public DataItemBase {
 public:
  using Records = json::OrderedMap<int, std::shared_ptr<AchievementModel>>;

  explicit DataAchievement(std::string key) : DataItemBase(std::move(key)) {}

  // The stored record of `id`, or a new record {id, 0, 0} that is not stored.
  std::shared_ptr<AchievementModel> GetModel(int id);
  // `force` is accepted and not used by the three changes below.
  virtual void AddScore(int achievementId, int score, bool force);
  virtual void SetScore(int achievementId, int score, bool force);
  virtual void SetClaimStep(int achievementId, int claimStep, bool force);
  // Records the live record in the change log under "achi" and its id.
  virtual void AddChangedData(const std::shared_ptr<AchievementModel>& modelAchievementData);
  // Writes the records; nothing while there are none.
  void SaveData();
  void LoadData();
  std::string AchievementDataToJson();
  // Also drops the records, so that they are read again at their next use.
  void LoadAll(std::string_view intValue, std::string_view floatValue, std::string_view stringValue) override;

 private:
  Records& Datas();
  // The record of `id`, added when absent; then recorded and saved.
  template <class ChangeFn>
  void Change(int achievementId, ChangeFn change);

  std::optional<Records> achievementDatas;
};
