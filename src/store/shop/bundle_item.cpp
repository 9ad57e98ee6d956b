/*
 * Shows one bundle on a shop card and passes its purchase to the shop. SetData has to run first:
 * it stores the row and the controller that the texts, the price and the buy click read later. The
 * click reaches the shop through that controller.
 */
#include "store/shop/bundle_item.h"

#include "foundation/utils/game_utils_rewards.h"
#include "online/analytics/game_analytics.h"
#include "platform/templates/component_registry.h"
#include "screens/localization/i18n_extension.h"
#include "screens/resources/common_resources.h"
#include "store/iap/iap_manager.h"
#include "store/shop/bundle_controller.h"
#include "store/shop/shop_controller.h"

ENGINE_REGISTER_COMPONENT(BundleItem);

namespace {

void ShowSprite(engine::Image* image, std::shared_ptr<const engine::Sprite> sprite) {
  if (!image || !sprite) return;  // the template's placeholder stays
  image->sprite = std::move(sprite);
  // White removes the placeholder's tint from the new picture, while the template's alpha is kept.
  image->color = {1, 1, 1, image->color.a};
}

}  // namespace

void BundleItem::Awake() {
  if (engine::Button* b = btnBuy.get()) b->onClick.AddListener(engine::Action<>(this, &BundleItem::OnClickBtnBuy));
}

void BundleItem::SetData(const BundleItemData& row, BundleController* controller) {
  // A copy, because the caller's list of rows lives only as long as BundleController::Init.
  data = row;
  parent = controller;
  UpdatePrice();
  UpdateUi();
}

void BundleItem::UpdateUi() {
  // Bundle 3 takes its name from the key "Shop/bundle_3".
  if (engine::Text* t = txtName.get()) t->text = I18nExtension::GetTextI18n("Shop/bundle_" + std::to_string(data.id));
  ShowSprite(imgIcon.get(), CommonResources::GetSpriteShopAtlas(data.image.value_or("")));
  // A local copy that outlives the loop, since `reward` points into it.
  const std::vector<GameRewardItem> rewards = data.rewards.value_or(std::vector<GameRewardItem>{});
  for (const engine::Ref<GameItem>& ref : listGameItems) {
    GameItem* slot = ref.get();
    if (!slot) continue;
    const GameRewardItem* reward = nullptr;
    // The search goes from slot to reward, so the card's layout keeps its order whatever the order
    // of the rewards.
    for (const GameRewardItem& r : rewards) {
      if (r.type == slot->type) {
        reward = &r;
        break;
      }
    }
    slot->gameObject()->SetActive(reward != nullptr);
    // A hidden slot keeps its old text and icon; they are replaced when a later bundle fills it.
    if (!reward) continue;
    slot->SetText(*reward);
    ShowSprite(slot->imgIcon.get(), CommonResources::GetSpriteCommonAtlas(GameUtils::GetRewardIcon(*reward)));
  }
}

void BundleItem::UpdatePrice() {
  // The label uses the price from the IAP manager, while the row's own `price` is what the buy
  // click hands to the shop.
  if (engine::Text* t = txtPrice.get()) t->text = IAPManager::Instance()->GetIAPData(data.productId.value_or("")).price;
}

void BundleItem::OnClickBtnBuy() {
  BundleController* controller = parent.get();
  ShopController* shop = controller ? controller->controller.get() : nullptr;
  // A card without a controller, or whose controller has no shop, ignores the click.
  if (!shop) return;
  // Built at the click, so the location is the one the player is buying from.
  AnalyticsParams analytic{{GameAnalytics::track_change_type, "BUY_IAP_BUNDLE"},
                           {GameAnalytics::track_detail, data.productId.value_or("")},
                           {GameAnalytics::track_location, GameAnalytics::GetTrackingLocation()}};
  shop->BuyProduct(data.productId.value_or(""), data.rewards.value_or(std::vector<GameRewardItem>{}), data.price,
                   analytic, "BUNDLE");
}
