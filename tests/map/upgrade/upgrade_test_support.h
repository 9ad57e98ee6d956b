#pragma once

#include <memory>
#include <optional>

#include "foundation/currency/currency_manager.h"
#include "foundation/data/data_manager.h"
#include "map/upgrade/upgrade_data.h"
#include "map/upgrade/upgrade_manager.h"

// The stored state of hotel 1's upgrade items and its balance, as the
// upgrade tests set them up.
namespace upgrade_test {

inline UpgradeData Row(int id, const char* name, int level, int coins = 0, int gems = 0, int delivery = 0) {
  UpgradeData row;
  row.id = id;
  row.configName = name;
  row.level = level;
  row.unlockAt = 1;
  row.costCoin = coins;
  row.costGem = gems;
  row.timeDelivery = delivery;
  return row;
}

inline std::shared_ptr<UpgradeModel> Model(int id) { return DataManager::Get()->GetDataHotel(1)->upgrade.GetModel(id); }

// The item owns `level`, claimed.
inline void Own(int id, int level) {
  std::shared_ptr<UpgradeModel> model = Model(id);
  model->level = level;
  model->claim_dv = 1;
  DataManager::Get()->GetDataHotel(1)->upgrade.SaveModel(model);
}

inline void Balance(int coins, int gems) {
  CurrencyManager::SetCoin(1, coins);
  CurrencyManager::SetGem(gems);
}

// The level of the row gameplay reads for that name; 0 without one.
inline int InEffect(const char* name) {
  std::optional<UpgradeData> row = UpgradeManager::GetUpgradeData(name, 1);
  return row ? row->level : 0;
}

}  // namespace upgrade_test
