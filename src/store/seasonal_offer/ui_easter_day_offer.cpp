#include "store/seasonal_offer/ui_easter_day_offer.h"

#include "foundation/tables/table_manager.h"
#include "foundation/utils/behaviour_extensions.h"
#include "foundation/utils/game_utils_misc.h"
#include "foundation/utils/game_utils_time.h"
#include "map/map_controller.h"
#include "platform/templates/component_registry.h"
#include "platform/templates/templates.h"
#include "screens/localization/i18n_extension.h"
#include "screens/ui_utils/ui_utils_helpers.h"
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

void UIEasterDayOffer::InitEvents() {
  if (engine::Button* b = btnBuy.get())
    b->onClick.AddListener(engine::Action<>(this, &UIEasterDayOffer::OnClickBtnBuy));
  IAPManager::SubscribeIAPEvent(engine::Action<>(this, &UIEasterDayOffer::UpdatePrice));
  subscribed_ = true;
}

void UIEasterDayOffer::OnDestroy() {
  UIPopup::OnDestroy();
  if (subscribed_) IAPManager::UnsubscribeIAPEvent(engine::Action<>(this, &UIEasterDayOffer::UpdatePrice));
}

void UIEasterDayOffer::OnShow() {
  UIPopup::OnShow();
  Init();
}

void UIEasterDayOffer::Init() {
  const TableEasterDay* table = Table();
  if (!table) return;
  UpdatePrice();
  if (engine::Text* t = txtSale.get())
    t->text = I18nExtension::GetTextI18n("easter_day_sale", I18nParams{{"SALE", std::to_string(table->sale)}});
  RewardItem* prototype = rewardItem.get();
  engine::Object* parent = rewardRoot.get();
  for (const GameRewardItem& reward : table->reward.value_or(std::vector<GameRewardItem>{})) {
    if (!prototype || !parent) break;
    engine::Object* copy = engine::Instantiate(prototype->gameObject(), parent);
    auto* view = copy ? copy->GetComponent<RewardItem>() : nullptr;
    if (!view) continue;
    UIUtils::Reset(copy->transform());
    copy->SetActive(true);
    view->SetData(reward);
    view->SetText(reward);
  }
  StopCountdown();
  if (EasterDayManager::GetTimeRemaining() <= 0) {
    if (engine::Object* o = timerRoot.get()) o->SetActive(false);
    return;
  }
  countdown_ = BehaviourExtensions::InvokeRepeatingSafe(
      this, [this] { Tick(); }, 0, 1);
}

void UIEasterDayOffer::Tick() {
  const int seconds = EasterDayManager::GetTimeRemaining();
  if (seconds > 0) {
    if (engine::Object* o = timerRoot.get()) o->SetActive(true);
    if (engine::Text* t = txtTimer.get()) t->text = GameUtils::GetTimeStringFormat(seconds);
    return;
  }
  if (engine::Object* o = timerRoot.get()) o->SetActive(false);
  StopCountdown();
}

void UIEasterDayOffer::StopCountdown() {
  if (countdown_.running() && gameObject()->activeInHierarchy()) StopCoroutine(countdown_);
  countdown_ = {};
}

void UIEasterDayOffer::UpdatePrice() {
  const TableEasterDay* table = Table();
  if (engine::Text* t = txtPrice.get(); t && table)
    t->text = IAPManager::Instance()->GetIAPData(table->product_id.value_or("")).price;
}

void UIEasterDayOffer::OnClickBtnBuy() {
  const TableEasterDay* table = Table();
  if (!table || isHiding()) return;
  if (!GameUtils::HasInternet()) {
    UIUtils::NoInternetConnection();
    return;
  }
  const std::vector<GameRewardItem> rewards = table->reward.value_or(std::vector<GameRewardItem>{});
  IAPManager::Instance()->BuyProduct(
      table->product_id.value_or(""),
      [self = engine::Ref<UIEasterDayOffer>(this), rewards] {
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
  if (MapController* map = MapController::Instance()) map->UpdateEasterDayButton();
}

void UIEasterDayOffer::OnClickBtnClose() {
  if (isHiding()) return;
  UIPopup::OnClickBtnClose();
  AfterClose();
}

void UIEasterDayOffer::OnClickBtnOutSide() {
  if (isHiding()) return;
  UIPopup::OnClickBtnOutSide();
  AfterClose();
}
