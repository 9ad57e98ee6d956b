/*
 * Keeps the stock of a display as the visibility of its objects, with no counter beside it.
 * Refilling shows units, serving hides them, and lookups and counts read the active flags, so
 * whatever toggles these objects changes the stock.
 */
#include "level/items/item_fill_up_data.h"

#include "foundation/utils/log_manager.h"
#include "platform/templates/component_registry.h"

ENGINE_REGISTER_COMPONENT_AS("ItemFillUpData", GamePlay::ItemFillUpData);

namespace GamePlay {

void ItemFillUpData::ShowAll() {
  for (const ItemFillUpInfor& stock : datas)
    for (const engine::Ref<engine::Object>& unit : stock.listObject)
      if (engine::Object* o = unit.get()) o->SetActive(true);
}

void ItemFillUpData::HideAll() {
  for (const ItemFillUpInfor& stock : datas)
    for (const engine::Ref<engine::Object>& unit : stock.listObject)
      if (engine::Object* o = unit.get()) o->SetActive(false);
}

// Finds a unit for the caller to hide but leaves it shown. With units hidden, shown, shown it
// returns the second. Only the first record with the name is searched, and the log line means that
// no record had it.
engine::Object* ItemFillUpData::GetHideItem(const std::string& itemName) const {
  for (const ItemFillUpInfor& stock : datas) {
    if (stock.itemName != itemName) continue;
    for (const engine::Ref<engine::Object>& unit : stock.listObject)
      if (engine::Object* o = unit.get(); o && o->activeSelf()) return o;
    return nullptr;
  }
  LogManager::Log("ItemFillUpData k con item nao de hide");
  return nullptr;
}

// Adds up all kinds of stock in the set.
int ItemFillUpData::CountInStock() const {
  int count = 0;
  for (const ItemFillUpInfor& stock : datas)
    for (const engine::Ref<engine::Object>& unit : stock.listObject)
      if (const engine::Object* o = unit.get(); o && o->activeSelf()) ++count;
  return count;
}

// If two sets share a level, the first one wins.
ItemFillUpData* FillUpSetOfLevel(const std::vector<engine::Ref<ItemFillUpData>>& sets, int level) {
  for (const engine::Ref<ItemFillUpData>& ref : sets)
    if (ItemFillUpData* set = ref.get(); set && set->levelUpgrade == level) return set;
  return nullptr;
}

}  // namespace GamePlay
