/*
 * Hands two gem packs to the card's two slots and links the second slot's view-more button to the
 * controller.
 */
#include "store/shop/bundle_small_item.h"

#include "platform/templates/component_registry.h"
#include "store/shop/bundle_controller.h"

ENGINE_REGISTER_COMPONENT(BundleSmallItem);

void BundleSmallItem::Init(const IAPItemData* first, const IAPItemData* second, bool showViewMore,
                           BundleController* owner) {
  controller = owner;
  if (IAPItem* a = iapItem.get()) a->Init(first);
  IAPItem* b = iapItem2.get();
  if (!b) return;
  b->Init(second);
  // The face is chosen even when `second` is null, so with three packs the view-more face sits
  // beside the third.
  if (showViewMore)
    b->ShowViewMore();
  else
    b->HideViewMore();
  b->SetViewMoreAction([owner = engine::Ref<BundleController>(owner)] {
    if (BundleController* c = owner.get()) c->ShowMore();
  });
}
