/*
 * Gathers the products to sell from the tables, one table after another. Each row goes through a
 * Collector, which drops rows without an id and repeats of an id already seen. The order of the
 * tables therefore decides which title and price a shared id keeps: a bundle wins over a gem pack,
 * and both over the offers.
 */
#include "store/iap/store_products.h"

#include <set>
#include <string>

#include "foundation/tables/table_manager.h"
#include "screens/localization/i18n_extension.h"
#include "store/starter_pack/starter_pack_type.h"

namespace {

class Collector {
 public:
  void Add(const std::optional<std::string>& id, const std::string& title, float usdPrice) {
    // The insert comes last in the test, so an absent or empty id never enters the set.
    if (!id || id->empty() || !seen_.insert(*id).second) return;
    products.push_back({*id, title, static_cast<double>(usdPrice)});
  }
  std::vector<services::ProductDefinition> products;

 private:
  std::set<std::string> seen_;
};

int GemCount(const IAPItemData& pack) {
  // The count is that of the first reward alone; a pack without rewards gives 0.
  return pack.rewards && !pack.rewards->empty() ? pack.rewards->front().number : 0;
}

}  // namespace

std::vector<services::ProductDefinition> StoreProductDefinitions(const TableManager& tables) {
  Collector c;
  if (tables.tableBundleItem)
    for (const BundleItemData& row : tables.tableBundleItem->configs)
      c.Add(row.productId, I18nExtension::GetTextI18n("Shop/bundle_" + std::to_string(row.id)), row.price);
  if (tables.tableIAPItem)
    for (const IAPItemData& row : tables.tableIAPItem->configs)
      c.Add(row.productId,
            I18nExtension::GetTextI18n("Shop/gem_pack", I18nParams{{"NUM", std::to_string(GemCount(row))}}), row.price);
  for (STARTER_PACK type : {STARTER_PACK::WELCOME, STARTER_PACK::SUPER, STARTER_PACK::MEGA}) {
    const TableStarterPackBase* table = StarterPackTable(tables, type);
    if (!table || !table->configs) continue;
    for (const StarterPackData& row : *table->configs)
      c.Add(row.productId, StarterPackTitle(type, row.hotelId), row.price);
  }
  if (const TableEasterDay* easter = tables.tableEasterDay.get())
    c.Add(easter->product_id, I18nExtension::GetTextI18n("easter_day_title"), easter->price);
  // A member is not moved on return by itself; without std::move the vector would be copied.
  return std::move(c.products);
}
