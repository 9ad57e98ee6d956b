#pragma once

#include <optional>
#include <string>
#include <vector>

#include "foundation/rewards/game_reward_item.h"
#include "foundation/tables/table_base.h"

// One bundle card of the shop.
struct BundleItemData {
  int id = 0;
  std::optional<std::string> name;   // not read
  std::optional<std::string> image;  // sprite of the card
  std::optional<std::vector<GameRewardItem>> rewards;
  float price = 0;  // US dollars, added to the spending total after a purchase
  std::optional<std::string> productId;

  JSON_FIELDS_BEGIN(BundleItemData)
  JSON_FIELD(id)
  JSON_FIELD(name)
  JSON_FIELD(image)
  JSON_FIELD(rewards)
  JSON_FIELD(price)
  JSON_FIELD(productId)
  JSON_FIELDS_END
};

// "table_bundle.json", an array of the shop's bundle cards in order.
class TableBundleItem : public TableReaders<TableBundleItem> {
 public:
  static constexpr const char* TABLE_NAME = "table_bundle.json";

  std::vector<BundleItemData> configs;
  static constexpr std::vector<BundleItemData> TableBundleItem::*ROWS = &TableBundleItem::configs;
};
