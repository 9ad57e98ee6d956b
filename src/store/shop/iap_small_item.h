#pragma once

#include "store/shop/iap_item.h"

// A gem pack of the not-enough-gems popup: sold directly, not through the shop.
class IAPSmallItem : public IAPItem {
 public:
  JSON_FIELDS_BEGIN(IAPSmallItem)
  JSON_BASE(IAPItem)
  JSON_FIELDS_END

  void Init(const IAPItemData* pack) override { IAPItem::Init(pack); }
  // Needs the internet; once paid, the reward box credits the pack.
  void OnClickBtnBuy() override;
};
