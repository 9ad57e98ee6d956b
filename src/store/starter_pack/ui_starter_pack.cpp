#include "store/starter_pack/ui_starter_pack.h"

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
#include "store/starter_pack/starter_pack_manager.h"

ENGINE_REGISTER_COMPONENT(UIStarterPack);

void UIStarterPack::InitEvents() {
  if (engine::Button* b = btnBuy.get()) b->onClick.AddListener(engine::Action<>(this, &UIStarterPack::OnClickBtnBuy));
  IAPManager::SubscribeIAPEvent(engine::Action<>(this, &UIStarterPack::UpdatePrice));
  subscribed_ = true;
}

void UIStarterPack::OnDestroy() {
  UIPopup::OnDestroy();
  if (subscribed_) IAPManager::UnsubscribeIAPEvent(engine::Action<>(this, &UIStarterPack::UpdatePrice));
}

void UIStarterPack::Init(const StarterPackData& row, STARTER_PACK packType, int) {
  data = row;
  type = packType;
  if (engine::Text* t = txtSale.get())
    t->text = I18nExtension::GetTextI18n("StarterPack/sale", I18nParams{{"SALE", std::to_string(row.sale)}});
  if (engine::Text* t = txtTitle.get()) t->text = StarterPackTitle(packType, row.hotelId);
  UpdatePrice();
  const std::vector<GameRewardItem> rewards = row.rewards.value_or(std::vector<GameRewardItem>{});
  RewardItem* prototype = rewardItem.get();
  engine::Object* parent = rewardRoot.get();
  for (const GameRewardItem& reward : rewards) {
    if (!prototype || !parent) break;
    engine::Object* copy = engine::Instantiate(prototype->gameObject(), parent);
    auto* view = copy ? copy->GetComponent<RewardItem>() : nullptr;
    if (!view) continue;
    UIUtils::Reset(copy->transform());
    copy->SetActive(true);
    view->SetData(reward);
    view->SetText(reward);
  }
  if (engine::GridLayoutGroup* grid = gridLayout.get(); grid && rewards.size() <= 2) grid->constraintCount = 1;

  StopCountdown();
  if (StarterPackManager::GetTimeLeft(data.hotelId, type) <= 0) {
    if (engine::Object* o = timerRoot.get()) o->SetActive(false);
    return;
  }
  countdown_ = BehaviourExtensions::InvokeRepeatingSafe(
      this, [this] { Tick(); }, 0, 1);
}

void UIStarterPack::Tick() {
  const int seconds = StarterPackManager::GetTimeLeft(data.hotelId, type);
  if (seconds > 0) {
    if (engine::Object* o = timerRoot.get()) o->SetActive(true);
    if (engine::Text* t = txtTimer.get()) t->text = GameUtils::GetTimeStringFormat(seconds);
    return;
  }
  if (engine::Object* o = timerRoot.get()) o->SetActive(false);
  StopCountdown();
}

void UIStarterPack::StopCountdown() {
  if (countdown_.running() && gameObject()->activeInHierarchy()) StopCoroutine(countdown_);
  countdown_ = {};
}

void UIStarterPack::UpdatePrice() {
  if (engine::Text* t = txtPrice.get()) t->text = IAPManager::Instance()->GetIAPData(data.productId.value_or("")).price;
}

void UIStarterPack::OnClickBtnBuy() {
  if (isHiding()) return;
  if (!GameUtils::HasInternet()) {
    UIUtils::NoInternetConnection();
    return;
  }
  const StarterPackData row = data;
  const STARTER_PACK pack = type;
  IAPManager::Instance()->BuyProduct(
      row.productId.value_or(""),
      [self = engine::Ref<UIStarterPack>(this), row, pack] {
        UIRewardBoxData box;
        box.rewards = row.rewards.value_or(std::vector<GameRewardItem>{});
        box.onClaim = [self] {
          if (UIStarterPack* popup = self.get()) popup->UIPopup::OnClickBtnClose();
        };
        UIUtils::CreatRewardBox(box,
                                {{"change_type", "BUY_STARTER_PACK"}, {"detail", EnumName(pack)}, {"location", "Map"}});
        StarterPackManager::OnBuy(pack, row.hotelId);
      },
      row.price, "STARTER_PACK");
}

void UIStarterPack::AfterClose() {
  if (MapController* map = MapController::Instance()) map->UpdateStarterPackButton();
}

void UIStarterPack::OnClickBtnClose() {
  if (isHiding()) return;
  UIPopup::OnClickBtnClose();
  AfterClose();
}

void UIStarterPack::OnClickBtnOutSide() {
  if (isHiding()) return;
  UIPopup::OnClickBtnOutSide();
  AfterClose();
}
