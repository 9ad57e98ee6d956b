#pragma once

#include "foundation/tables/table_iap_item.h"
#include "store/shop/bundle_base.h"
#include "store/shop/iap_item.h"

class BundleController;

// A gem-pack card: two packs, the second one possibly the view-more face.
class BundleSmallItem : public BundleBase {
 public:
  engine::Ref<IAPItem> iapItem;
  engine::Ref<IAPItem> iapItem2;

  JSON_FIELDS_BEGIN(BundleSmallItem)
  JSON_BASE(BundleBase)
  JSON_FIELD(iapItem)
  JSON_FIELD(iapItem2)
  JSON_FIELDS_END

  engine::Ref<BundleController> controller;

  // `second` none: that slot keeps its template look. The second slot shows
  // the view-more face when `showViewMore`, and its view-more action is the
  // controller's view more.
  void Init(const IAPItemData* first, const IAPItemData* second, bool showViewMore, BundleController* owner);
};
