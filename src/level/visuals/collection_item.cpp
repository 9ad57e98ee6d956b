/*
 * Switches groups of objects on and off by state name. SetAnim replaces what is shown, while
 * ShowStatus and HideStatus add or remove one group; a name found in data also updates
 * currentAnim.
 */
#include "level/visuals/collection_item.h"

#include "platform/templates/component_registry.h"

ENGINE_REGISTER_COMPONENT_AS("CollectionItem", GamePlay::CollectionItem);

namespace GamePlay {

namespace {

void ShowAll(const std::vector<engine::Ref<engine::Object>>& objects, bool shown) {
  for (const engine::Ref<engine::Object>& ref : objects)
    if (engine::Object* o = ref.get()) o->SetActive(shown);
}

}  // namespace

// Of two entries with the same name the first counts. The pointer leads into data and holds only
// until that vector changes.
const CollectionItemData* CollectionItem::Find(const std::string& state) const {
  for (const CollectionItemData& d : data)
    if (d.stateName == state) return &d;
  return nullptr;
}

void CollectionItem::SetAnim(const std::string& state) {
  HideAllState();
  if (const CollectionItemData* d = Find(state)) {
    ShowAll(d->listStateItem, true);
    currentAnim = state;
  }
}

void CollectionItem::ShowStatus(const std::string& state) {
  if (const CollectionItemData* d = Find(state)) {
    ShowAll(d->listStateItem, true);
    currentAnim = state;
  }
}

void CollectionItem::HideStatus(const std::string& state) {
  if (const CollectionItemData* d = Find(state)) {
    ShowAll(d->listStateItem, false);
    currentAnim = "none";
  }
}

// Works from listItemState, so an object listed only in data is not hidden here.
void CollectionItem::HideAllState() { ShowAll(listItemState, false); }

}  // namespace GamePlay
