/*
 * Fills the popup from one table row and sells that pack. Init stores the row and the type first,
 * because the price, the countdown and the purchase read them later. A completed payment opens the
 * reward box and marks the pack bought, and after closing the map refreshes its button.
 */
#include "store/starter_pack/ui_starter_pack.h"

#include "foundation/utils/game_utils_misc.h"
#include "map/ui_map.h"
#include "platform/templates/component_registry.h"
#include "screens/localization/i18n_extension.h"
#include "screens/ui_utils/ui_utils_msg_box.h"
#include "screens/ui_utils/ui_utils_reward_box.h"
#include "store/iap/iap_manager.h"
#include "store/starter_pack/starter_pack_manager.h"

ENGINE_REGISTER_COMPONENT(UIStarterPack);

void UIStarterPack::Init(const StarterPackData& row, STARTER_PACK packType, int) {
  data = row;
  type = packType;
  if (engine::Text* t = txtSale.get())
    t->text = I18nExtension::GetTextI18n("StarterPack/sale", I18nParams{{"SALE", std::to_string(row.sale)}});
  if (engine::Text* t = txtTitle.get()) t->text = StarterPackTitle(packType, row.hotelId);
  // This reads the product id from `data`, so it must come after the assignment above.
  UpdatePrice();
  const std::vector<GameRewardItem> rewards = row.rewards.value_or(std::vector<GameRewardItem>{});
  ShowRewards(rewards);
  // A row without rewards counts as an empty list and also gets one. With three or more, the grid
  // keeps the count it already had.
  if (engine::GridLayoutGroup* grid = gridLayout.get(); grid && rewards.size() <= 2) grid->constraintCount = 1;
  StartCountdown();
}

int UIStarterPack::SecondsLeft() { return StarterPackManager::GetTimeLeft(data.hotelId, type); }

void UIStarterPack::UpdatePrice() {
  if (engine::Text* t = txtPrice.get()) t->text = IAPManager::Instance()->GetIAPData(data.productId.value_or("")).price;
}

void UIStarterPack::OnClickBtnBuy() {
  if (isHiding()) return;
  if (!GameUtils::HasInternet()) {
    UIUtils::NoInternetConnection();
    return;
  }
  // The copies tie the purchase to the pack shown at the press, even if the popup is gone when the
  // payment completes.
  const StarterPackData row = data;
  const STARTER_PACK pack = type;
  IAPManager::Instance()->BuyProduct(
      row.productId.value_or(""),
      [self = engine::Ref<UIStarterPack>(this), row, pack] {
        UIRewardBoxData box;
        box.rewards = row.rewards.value_or(std::vector<GameRewardItem>{});
        box.onClaim = [self] {
          // The qualified name calls the base close directly, bypassing any override.
          if (UIStarterPack* popup = self.get()) popup->UIPopup::OnClickBtnClose();
        };
        UIUtils::CreatRewardBox(box,
                                {{"change_type", "BUY_STARTER_PACK"}, {"detail", EnumName(pack)}, {"location", "Map"}});
        // The pack is marked once paid, without waiting for the claim, so an unclaimed box does
        // not bring the offer back.
        StarterPackManager::OnBuy(pack, row.hotelId);
      },
      row.price, "STARTER_PACK");
}

void UIStarterPack::AfterClose() {
  if (UIMap* map = UIMap::Instance()) map->UpdateStarterPackButton();
}
