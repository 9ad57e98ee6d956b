/*
 * Builds the shop's row by copying two template cards into the scroll content, then staggers their
 * animations. Init fills both lists once and leaves the cards past the first two of each kind
 * inactive; ShowMore walks the same lists, so it reveals cards and creates none. The shared count
 * links the steps: Animate turns it into a card's delay, and HideAll into the wait before its
 * callback.
 */
#include "store/shop/bundle_controller.h"

#include "foundation/tables/table_manager.h"
#include "platform/templates/component_registry.h"
#include "platform/templates/templates.h"
#include "platform/tween/tweens.h"
#include "platform/ui/layout_group.h"
#include "screens/ui_utils/ui_utils_helpers.h"
#include "store/shop/shop_controller.h"

ENGINE_REGISTER_COMPONENT(BundleController);

template <class Card>
Card* BundleController::NewCard(const engine::Ref<Card>& prototype) {
  engine::ScrollRect* scroll = scrollRect.get();
  Card* original = prototype.get();
  engine::Object* content = scroll ? scroll->content.get() : nullptr;
  // A null result makes Init stop building that kind of card.
  if (!original || !content) return nullptr;
  engine::Object* copy = engine::Instantiate(original->gameObject(), content);
  if (!copy) return nullptr;
  UIUtils::Reset(copy->transform());
  copy->SetActive(true);
  return copy->GetComponent<Card>();
}

void BundleController::Animate(BundleBase* card) {
  // The delay grows with the cards already animated: the third card gets 2 * 0.08 = 0.16 s.
  card->timeDelayShow = timeDelayShowBundleItem * static_cast<float>(countBundleItem);
  ++countBundleItem;
  card->PlayShowAnim();
}

void BundleController::Init(ShopController* shop, bool hideShowMoreBtn) {
  if (isInited) return;
  isInited = true;
  controller = shop;
  TableManager* tables = TableManager::Current();
  const std::vector<BundleItemData> bundles =
      tables && tables->tableBundleItem ? tables->tableBundleItem->configs : std::vector<BundleItemData>{};
  const std::vector<IAPItemData> packs =
      tables && tables->tableIAPItem ? tables->tableIAPItem->configs : std::vector<IAPItemData>{};

  for (size_t i = 0; i < bundles.size(); ++i) {
    BundleItem* card = NewCard(bundleItem);
    if (!card) break;
    card->SetData(bundles[i], this);
    listBundleItems.emplace_back(card);
    if (i < 2)
      Animate(card);
    else
      card->gameObject()->SetActive(false);
  }
  for (size_t i = 0; i < packs.size(); i += 2) {
    BundleSmallItem* card = NewCard(bundleItem2);
    if (!card) break;
    // Five packs make the cards (0, 1), (2, 3) and (4, none), and `i == 2` puts the view-more face
    // on the second. The pointers lead into the local `packs`, so they are good only during this
    // call; IAPItem::Init keeps a copy.
    card->Init(&packs[i], i + 1 < packs.size() ? &packs[i + 1] : nullptr, i == 2, this);
    listBundleSmallItems.emplace_back(card);
    // `i` steps by two, so this covers two cards. After two bundle cards their delays are 0.16 and
    // 0.24 s.
    if (i < 4)
      Animate(card);
    else
      card->gameObject()->SetActive(false);
  }
  if (hideShowMoreBtn) {
    // Restarts the animations begun above; PlayShowAnim kills the earlier ones, so no card is
    // animated twice.
    ShowMore();
    return;
  }
  ScrollToStart();
}

void BundleController::ShowMore() {
  // Without the reset the delays would carry on from the cards Init animated.
  countBundleItem = 0;
  for (const engine::Ref<BundleItem>& ref : listBundleItems) {
    if (BundleItem* card = ref.get()) {
      // Init switched off the card's own object, while PlayShowAnim works on its `root`, so the
      // card is switched on here.
      card->gameObject()->SetActive(true);
      Animate(card);
    }
  }
  for (const engine::Ref<BundleSmallItem>& ref : listBundleSmallItems) {
    if (BundleSmallItem* card = ref.get()) {
      card->gameObject()->SetActive(true);
      Animate(card);
      if (IAPItem* second = card->iapItem2.get()) second->HideViewMore();
    }
  }
  ScrollToStart();
}

void BundleController::HideAll(std::function<void()> onHide) {
  for (const engine::Ref<BundleItem>& ref : listBundleItems)
    if (BundleItem* card = ref.get()) card->PlayHideAnim();
  for (const engine::Ref<BundleSmallItem>& ref : listBundleSmallItems)
    if (BundleSmallItem* card = ref.get()) card->PlayHideAnim();
  // Four animated cards give a wait of 0.32 s, counted from now and not from the end of the last
  // card's animation.
  engine::Tweens::DelayedCall(this, timeDelayShowBundleItem * static_cast<float>(countBundleItem), std::move(onHide),
                              true);
}

void BundleController::ScrollToStart() {
  engine::ScrollRect* scroll = scrollRect.get();
  if (!scroll) return;
  // The normalized position depends on the content's width, so the layout is brought up to date
  // before scrolling.
  if (engine::Object* content = scroll->content.get()) engine::LayoutRebuilder::ForceRebuildLayoutImmediate(content);
  scroll->set_horizontalNormalizedPosition(0);
}
