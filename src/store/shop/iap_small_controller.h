#pragma once

#include "platform/engine/entity.h"
#include "platform/engine/object.h"
#include "screens/popups/ui_popup.h"
#include "store/shop/iap_small_item.h"

// The not-enough-gems popup ("Prefabs/UI/Map/UISmallIAP"): two gem packs
// chosen by the gems needed and a third card that opens the whole shop. The
// top bar shows the gems above it; it stays open after a pack is bought.
class IAPSmallController : public UIPopup {
 public:
  engine::Ref<engine::Object> itemRoot;  // parent of the cards
  engine::Ref<IAPSmallItem> iapItem;     // template of a card

  JSON_FIELDS_BEGIN(IAPSmallController)
  JSON_BASE(UIPopup)
  JSON_FIELD(itemRoot)
  JSON_FIELD(iapItem)
  JSON_FIELDS_END

  using UIPopup::Init;
  // The two packs for `gemNeed` missing gems and the view-more card.
  void Init(int gemNeed);

  void OnShow() override;
  void OnClickBtnClose() override;
  void OnClickBtnOutSide() override;

  // The gems the last Init was asked for, -1 before one.
  int gemNeed = -1;
  // The cards made by Init, in order.
  std::vector<engine::Ref<IAPSmallItem>> cards;

 private:
  void OpenWholeShop();
};
