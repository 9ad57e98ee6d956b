/*
 * Runs the popup that offers two gem packs for a shortage, plus a card leading to the whole shop.
 * Init chooses the packs and builds the cards; showing the popup brings up the gem top bar, and
 * closing it by the button or a tap outside updates the bar again.
 */
#include "store/shop/iap_small_controller.h"

#include "foundation/tables/table_manager.h"
#include "platform/templates/component_registry.h"
#include "platform/templates/templates.h"
#include "screens/top_bar/top_bar_manager.h"
#include "screens/ui_utils/ui_utils_helpers.h"
#include "screens/ui_utils/ui_utils_openers.h"
#include "store/shop/iap_small_offer.h"

ENGINE_REGISTER_COMPONENT(IAPSmallController);

void IAPSmallController::Init(int gemNeed) {
  this->gemNeed = gemNeed;
  TableManager* tables = TableManager::Current();
  const std::vector<IAPSmallData> rows =
      tables && tables->tableIAPSmall ? tables->tableIAPSmall->configs : std::vector<IAPSmallData>{};
  const std::vector<IAPItemData> packs =
      tables && tables->tableIAPItem ? tables->tableIAPItem->configs : std::vector<IAPItemData>{};
  // The chosen packs come back as pointers, so `rows` and `packs` are kept until the cards are
  // filled.
  const auto [first, second] = ChooseSmallIAPOffer(gemNeed, rows, packs);

  IAPSmallItem* prototype = iapItem.get();
  engine::Object* parent = itemRoot.get();
  if (!prototype || !parent) return;
  // The null entry is the third card: it has no pack and shows the view-more face instead.
  const IAPItemData* offered[] = {first, second, nullptr};
  for (int i = 0; i < 3; ++i) {
    engine::Object* copy = engine::Instantiate(prototype->gameObject(), parent);
    auto* card = copy ? copy->GetComponent<IAPSmallItem>() : nullptr;
    // A failed copy is skipped, so `cards` can hold fewer than three entries.
    if (!card) continue;
    UIUtils::Reset(copy->transform());
    copy->SetActive(true);
    card->Init(offered[i]);
    if (i < 2)
      card->HideViewMore();
    else
      card->ShowViewMore();
    // Holds a Ref and looks the popup up at the click, so a popup that has gone is ignored.
    card->SetViewMoreAction([self = engine::Ref<IAPSmallController>(this)] {
      if (IAPSmallController* popup = self.get()) popup->OpenWholeShop();
    });
    cards.emplace_back(card);
  }
}

void IAPSmallController::OpenWholeShop() {
  // Closing comes first, so the top bar is updated for this popup before the shop opens.
  OnClickBtnClose();
  UIUtils::OpenShop(nullptr, true);
}

void IAPSmallController::OnShow() {
  UIPopup::OnShow();
  TopBarManager::Instance()->ShowTopBarGem(false);
}

void IAPSmallController::OnClickBtnClose() {
  if (isHiding()) return;  // one close pops the top bar once
  UIPopup::OnClickBtnClose();
  TopBarManager::Instance()->UpdateTopBarConfig();
}

void IAPSmallController::OnClickBtnOutSide() {
  // The same guard as the close button: a tap during the hide animation would update the top bar a
  // second time.
  if (isHiding()) return;
  UIPopup::OnClickBtnOutSide();
  TopBarManager::Instance()->UpdateTopBarConfig();
}
