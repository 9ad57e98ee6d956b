#pragma once

#include <optional>
#include <string>
#include <vector>

#include "foundation/rewards/game_reward_item.h"
#include "foundation/tables/table_base.h"

// One gem pack; the first reward's number is the pack's gem amount.
struct IAPItemData {
  int id = 0;
  std::optional<std::string> image;
  int type = 0;  // not read
  std::optional<std::vector<GameRewardItem>> rewards;
  std::optional<std::string> productId;
  float price = 0;  // US dollars

  JSON_FIELDS_BEGIN(IAPItemData)
  JSON_FIELD(id)
  JSON_FIELD(image)
  JSON_FIELD(type)
  JSON_FIELD(rewards)
  JSON_FIELD(productId)
  JSON_FIELD(price)
  JSON_FIELDS_END
};

// "table_iap_item.json", an array of the gem packs in order.
class TableIAPItem : public TableReaders<TableIAPItem> {
 public:
  static constexpr const char* TABLE_NAME = "table_iap_item.json";

  std::vector<IAPItemData> configs;
  static constexpr std::vector<IAPItemData> TableIAPItem::*ROWS = &TableIAPItem::configs;
};
