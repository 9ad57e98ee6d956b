/*
 * Presents a gem pack on a slot with two faces, the pack and view more, and sells the pack through
 * the shop. Init stores a copy of the pack; until then price updates and buy clicks do nothing.
 * Init does not choose the face, so its callers follow it with ShowViewMore or HideViewMore.
 */
#include "store/shop/iap_item.h"

#include "online/analytics/game_analytics.h"
#include "platform/templates/component_registry.h"
#include "screens/resources/common_resources.h"
#include "store/iap/iap_manager.h"
#include "store/shop/shop_controller.h"

ENGINE_REGISTER_COMPONENT(IAPItem);

void IAPItem::Awake() {
  // ClickBuy forwards to the virtual OnClickBtnBuy, so a subclass's own way of buying is the one
  // that runs.
  if (engine::Button* b = btnBuy.get()) b->onClick.AddListener(engine::Action<>(this, &IAPItem::ClickBuy));
}

void IAPItem::Init(const IAPItemData* pack) {
  if (!pack) return;
  data = *pack;
  // The count shown is the first reward's number, so a pack's gems have to come first in its list;
  // an empty list shows 0.
  if (engine::Text* t = txtGem.get())
    t->text = data->rewards && !data->rewards->empty() ? std::to_string(data->rewards->front().number) : "0";
  if (engine::Image* i = imgIcon.get()) {
    // Without a sprite the template's picture and tint stay.
    if (auto sprite = CommonResources::GetSpriteShopAtlas(data->image.value_or(""))) {
      i->sprite = sprite;
      i->color = {1, 1, 1, i->color.a};
    }
  }
  UpdatePrice();
}

void IAPItem::UpdatePrice() {
  if (!data) return;
  if (engine::Text* t = txtPrice.get())
    t->text = IAPManager::Instance()->GetIAPData(data->productId.value_or("")).price;
}

void IAPItem::ShowViewMore() {
  if (engine::Object* o = itemRoot.get()) o->SetActive(false);
  if (engine::Object* o = viewMore.get()) o->SetActive(true);
}

void IAPItem::HideViewMore() {
  if (engine::Object* o = itemRoot.get()) o->SetActive(true);
  if (engine::Object* o = viewMore.get()) o->SetActive(false);
}

void IAPItem::SetViewMoreAction(std::function<void()> action) {
  engine::Button* b = btnViewMore.get();
  if (!b) return;
  // Cleared first so that repeated calls do not stack actions on one click. An empty action leaves
  // the button with no listener.
  b->onClick.RemoveAllListeners();
  if (action) b->onClick.AddListener(std::move(action));
}

void IAPItem::OnClickBtnBuy() {
  // The slot has no link to its card's controller, so it finds the shop through the instance.
  ShopController* shop = ShopController::Instance();
  if (!data || !shop) return;
  AnalyticsParams analytic{{GameAnalytics::track_change_type, "BUY_IAP_GEM"},
                           {GameAnalytics::track_detail, data->productId.value_or("")},
                           {GameAnalytics::track_location, GameAnalytics::GetTrackingLocation()}};
  shop->BuyProduct(data->productId.value_or(""), data->rewards.value_or(std::vector<GameRewardItem>{}), data->price,
                   analytic, "IAP");
}
