#pragma once

#include <memory>
#include <optional>

#include "foundation/data/data_item_base.h"
#include "foundation/data/upgrade_model.h"

// The upgrades of one hotel: one record per upgradable item id, stored as
// one JSON object under the item's key ("hot_{0}_upgr"), e.g.
// {"6":{"id":6,"level":2,"time_dv":null,"claim_dv":1,"w_ad":0}}. Its typed
// dictionaries are never used. The records load at their first use.
class DataUpgrade : public DataItemBase {
 public:
  using Records = json::OrderedMap<int, std::shared_ptr<UpgradeModel>>;

  explicit DataUpgrade(std::string key) : DataItemBase(std::move(key)) {}

  // The stored record of `id`, or a new record {id, level 1} that is not stored.
  std::shared_ptr<UpgradeModel> GetModel(int id);
  // Stores `data` under its id, writes every record, then records the change.
  void SaveModel(const std::shared_ptr<UpgradeModel>& data);
  // Records the array [id, level, time_dv, claim_dv, w_ad] as it is now.
  virtual void AddChangedData(const UpgradeModel& model);
  // Each id -> its array, e.g. {"6":[6,2,null,1,0]}.
  std::string ObjectValueToJson() override;
  // Re-reads the typed dictionaries from the store whatever it is given,
  // then drops the records so that they are read again at their next use.
  void LoadAll(std::string_view intValue, std::string_view floatValue, std::string_view stringValue) override;

 private:
  Records& Dict();

  std::optional<Records> dict;
};
