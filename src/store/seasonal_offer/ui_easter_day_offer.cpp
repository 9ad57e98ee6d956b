/*
 * Fills the seasonal popup from its table and sells the pack. Showing it sets the price, sale text
 * and rewards and then starts the base class's countdown, which takes its time from SecondsLeft. A
 * paid purchase opens a reward box and marks the offer bought, and claiming the box hides the
 * popup.
 */
#include "store/seasonal_offer/ui_easter_day_offer.h"

#include "foundation/tables/table_manager.h"
#include "foundation/utils/game_utils_misc.h"
#include "map/ui_map.h"
#include "platform/templates/component_registry.h"
#include "screens/localization/i18n_extension.h"
#include "screens/ui_utils/ui_utils_msg_box.h"
#include "screens/ui_utils/ui_utils_reward_box.h"
#include "store/iap/iap_manager.h"
#include "store/seasonal_offer/easter_day_manager.h"

ENGINE_REGISTER_COMPONENT(UIEasterDayOffer);

namespace {
const TableEasterDay* Table() {
  TableManager* tables = TableManager::Current();
  return tables ? tables->tableEasterDay.get() : nullptr;
}
}  // namespace

void UIEasterDayOffer::OnShow() {
  UIPopup::OnShow();
  Init();
}

void UIEasterDayOffer::Init() {
  const TableEasterDay* table = Table();
  // Without a table the template's texts stay and no countdown starts.
  if (!table) return;
  UpdatePrice();
  if (engine::Text* t = txtSale.get())
    t->text = I18nExtension::GetTextI18n("easter_day_sale", I18nParams{{"SALE", std::to_string(table->sale)}});
  ShowRewards(table->reward.value_or(std::vector<GameRewardItem>{}));
  StartCountdown();
}

int UIEasterDayOffer::SecondsLeft() { return EasterDayManager::GetTimeRemaining(); }

void UIEasterDayOffer::UpdatePrice() {
  const TableEasterDay* table = Table();
  if (engine::Text* t = txtPrice.get(); t && table)
    t->text = IAPManager::Instance()->GetIAPData(table->product_id.value_or("")).price;
}

void UIEasterDayOffer::OnClickBtnBuy() {
  const TableEasterDay* table = Table();
  // A click during the hide animation must not start a purchase.
  if (!table || isHiding()) return;
  if (!GameUtils::HasInternet()) {
    UIUtils::NoInternetConnection();
    return;
  }
  // Copied now, so the success callback does not depend on the table still being loaded when the
  // payment ends.
  const std::vector<GameRewardItem> rewards = table->reward.value_or(std::vector<GameRewardItem>{});
  IAPManager::Instance()->BuyProduct(
      table->product_id.value_or(""),
      [self = engine::Ref<UIEasterDayOffer>(this), rewards] {
        // Neither the box nor the bought flag needs the popup, so both still happen if it has gone
        // by now; only the claim looks it up.
        UIRewardBoxData box;
        box.rewards = rewards;
        box.onClaim = [self] {
          if (UIEasterDayOffer* popup = self.get()) popup->OnHideAnimation();
        };
        UIUtils::CreatRewardBox(box, {});
        EasterDayManager::OnBuy();
      },
      table->price, "EASTER_DAY");
}

void UIEasterDayOffer::AfterClose() {
  // Lets the map's button follow the shown and bought flags, which may have changed while the
  // popup was open.
  if (UIMap* map = UIMap::Instance()) map->UpdateEasterDayButton();
}
