#pragma once

#include <functional>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/entity.h"
#include "platform/json/record.h"
#include "platform/ui/scroll_rect.h"
#include "store/shop/bundle_item.h"
#include "store/shop/bundle_small_item.h"

class ShopController;

// The shop's row of cards: a card per bundle, then a card per two gem packs.
// At first two bundle cards and two gem-pack cards show, the fourth pack
// replaced by the view-more face; view more shows every card.
class BundleController : public engine::Component {
 public:
  engine::Ref<BundleItem> bundleItem;        // template of a bundle card
  engine::Ref<BundleSmallItem> bundleItem2;  // template of a gem-pack card
  engine::Ref<engine::ScrollRect> scrollRect;
  engine::Ref<ShopController> controller;

  JSON_FIELDS_BEGIN(BundleController)
  JSON_FIELD(bundleItem)
  JSON_FIELD(bundleItem2)
  JSON_FIELD(scrollRect)
  JSON_FIELD(controller)
  JSON_FIELDS_END

  bool isInited = false;
  std::vector<engine::Ref<BundleItem>> listBundleItems;
  std::vector<engine::Ref<BundleSmallItem>> listBundleSmallItems;
  float timeDelayShowBundleItem = 0.08f;
  int countBundleItem = 0;  // cards animated since the last view more

  // Builds the cards once per shop (later calls do nothing); with
  // `hideShowMoreBtn` every card shows at once.
  void Init(ShopController* shop, bool hideShowMoreBtn);
  // Every card in list order, 0.08 s apart, the view-more face back to its pack.
  void ShowMore();
  // Every card's hide animation; `onHide` after 0.08 s per card animated.
  void HideAll(std::function<void()> onHide);

 private:
  template <class Card>
  Card* NewCard(const engine::Ref<Card>& prototype);
  void Animate(BundleBase* card);
  void ScrollToStart();
};
