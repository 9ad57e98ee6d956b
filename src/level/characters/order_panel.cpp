/*
 * Drives one guest's order bubble as a chain of timed bar fills. ShowOrder stores the item and its
 * phase lengths, picks the starting mood and pops the bubble in. Each mood setter colours the
 * bubble and starts a fill whose completion calls the next setter, and Angry's completion reports
 * the missed order to the guest. The setters do nothing while the object is inactive, so it has to
 * be active before ShowOrder is called.
 */
#include "level/characters/order_panel.h"

#include <cmath>

#include "level/characters/customer_anim.h"
#include "level/characters/customer_controller.h"
#include "level/game_play_data_manager.h"
#include "level/rules/api_manager_prices.h"
#include "level/tutorial/tutorial_controller.h"
#include "map/upgrade/upgrade_manager.h"
#include "platform/engine/object.h"
#include "platform/templates/component_registry.h"
#include "platform/tween/tweens.h"
#include "screens/resources/resource_manager.h"
#include "screens/ui_utils/ui_utils_helpers.h"

ENGINE_REGISTER_COMPONENT_AS("OrderPanel", GamePlay::OrderPanel);

namespace GamePlay {

bool OrderPanel::IsShowing() const { return gameObject()->activeSelf(); }

float OrderPanel::Fill() const {
  const engine::Image* bar = imgProcess.get();
  return bar ? bar->fillAmount : 0.0f;
}

TimeOrder OrderPanel::GetTimer() const {
  const TimeConfig& timing = *GamePlayDataManager::timeConfig;
  const CustomerController* guest = owner.get();
  // Only a guest in its room gets the food timing; a panel without an owner falls to the room
  // timing. If the chosen phases are not set, a default TimeOrder is used.
  const std::optional<TimeOrder>& phases = guest && guest->IsInRoom() ? timing.timeOrderFood : timing.timeOrderRoom;
  return phases.value_or(TimeOrder{});
}

// The bonus is looked up on each call, by room name for a guest in its room and otherwise by the
// item's own bonus name. With timeHappy 10 and a row bonus of 2 the result is 12; an empty name or
// a missing row leaves it at 10.
float OrderPanel::HappyLength() const {
  const CustomerController* guest = owner.get();
  std::string bonusName;
  if (guest && guest->IsInRoom())
    bonusName = guest->roomInfor.roomName.value_or("");
  else if (foodInfor)
    bonusName = foodInfor->bonusPatience.value_or("");
  float bonus = 0;
  if (!bonusName.empty())
    if (std::optional<UpgradeData> row = UpgradeManager::GetUpgradeData(bonusName, -1)) bonus = row->bonusPatience;
  return timer.timeHappy + bonus;
}

void OrderPanel::ShowOrder(const FoodInfor& food, bool showBubbleSmall) {
  foodInfor = food;
  // Must come before the mood setters, which read their lengths from it.
  timer = GetTimer();
  BubbleStatus start = BubbleStatus::Happy;
  if (const TutorialController* tutorial = TutorialController::Instance()) {
    BubbleStatus scripted = BubbleStatus::None;
    if (tutorial->IsOverrideStatusCus(scripted)) start = scripted;
  }
  // A fill left from the previous order would keep writing to the same bar, and its completion
  // would push the new order into the next mood.
  TweenKill();
  if (start == BubbleStatus::Sad)
    SetOrderSad();
  else if (start == BubbleStatus::Angry)
    SetOrderAngry();
  else
    SetOrderHappy();
  LoadImgFood();
  if (showBubbleSmall)
    ShowUISmall();
  else
    ShowUINormal();
}

void OrderPanel::LoadImgFood() {
  engine::Image* picture = imgFood.get();
  if (!picture || !foodInfor) return;
  const std::string name = APIManager::GetNameFoodCustom(*foodInfor);
  ResourceManager* resources = ResourceManager::Instance();
  picture->sprite = foodInfor->loadFromAtlas ? resources->GetSpriteGameplay(name) : resources->GetSpriteUpgrade(name);
}

void OrderPanel::PopIn(float scale, bool showFood) {
  transform()->set_localScale({0, 0, 1});
  engine::Tweens::Scale(gameObject(), {scale, scale, 1}, 0.3).SetEase(engine::Ease::InOutBack);
  if (engine::Image* picture = imgFood.get()) picture->gameObject()->SetActive(showFood);
}

void OrderPanel::ShowUISmall() { PopIn(0.5f, false); }

void OrderPanel::ShowUINormal() {
  PopIn(1, true);
  if (TutorialController* tutorial = TutorialController::Instance()) tutorial->OnBubbleShowEvent();
}

void OrderPanel::CheckShowUiBubbleByCusRemove(int indexInDic, int indexCusRemove) {
  // With place 2 removed, the panel at 3 pops in at normal size and the one at 4 small.
  if (indexInDic == indexCusRemove + 1)
    ShowUINormal();
  else
    ShowUISmall();
}

void OrderPanel::WaittingShowOrder() { WaittingShowOrderWithAnim(CustomerAnim::Wait); }

void OrderPanel::WaittingShowOrderWithAnim(const std::string& anim) {
  status = BubbleStatus::Happy;
  if (CustomerController* guest = owner.get()) guest->SetAnimation(anim, true);
}

void OrderPanel::SetAnimCusByOrderStatus() {
  CustomerController* guest = owner.get();
  if (!guest) return;
  const FoodInfor* step = guest->currentFoodInfor ? &*guest->currentFoodInfor : nullptr;
  const bool hiddenOrder =
      step && step->overrideCusWhenMoveDone && step->cusOverrideData && step->cusOverrideData->hideOrder;
  // An inactive bubble leaves the guest's animation alone, unless the current step's override data
  // hides the order.
  if (!IsShowing() && !hiddenOrder) return;
  if (status == BubbleStatus::Happy || status == BubbleStatus::Sad || status == BubbleStatus::Angry)
    guest->SetAnimation(CustomerAnim::Wait, true);
}

void OrderPanel::SetColors(const std::string& bg, const std::string& fill) {
  if (engine::Image* back = imgBg.get()) back->color = UIUtils::HexToColor(bg).ToColor();
  if (engine::Image* bar = imgProcess.get()) bar->color = UIUtils::HexToColor(fill).ToColor();
}

void OrderPanel::HoldForTutorial(engine::Tween& fill) {
  const TutorialController* tutorial = TutorialController::Instance();
  // A held fill stays at 0 with its completion already attached, so UnPauseTween can start it
  // later and the chain goes on.
  if (tutorial && tutorial->IsPauseCusTimer()) fill.Pause();
}

void OrderPanel::StartFill(engine::Tween& slot, float length, std::function<void()> then) {
  engine::Image* bar = imgProcess.get();
  if (!bar) return;
  // The previous phase left the bar at 1, which would give this fill no distance to run.
  bar->set_fillAmount(0);
  slot = engine::Tweens::FillAmount(bar, 1, length).SetEase(engine::Ease::Linear);
  if (then) slot.OnComplete(std::move(then));
  HoldForTutorial(slot);
}

void OrderPanel::SetOrderHappy() {
  if (!IsShowing()) return;
  status = BubbleStatus::Happy;
  const GeneralData& colours = *GamePlayDataManager::generalData;
  SetColors(colours.colorBgHappy, colours.colorFillHappy);
  if (CustomerController* guest = owner.get()) guest->SetAnimation(CustomerAnim::Wait, true);
  // The completion runs later, so it goes through a Ref and does nothing if that yields no panel.
  engine::Ref<OrderPanel> self(this);
  StartFill(tweenHappy, HappyLength(), [self] {
    if (OrderPanel* panel = self.get()) panel->SetOrderSad();
  });
}

void OrderPanel::SetOrderSad() {
  if (!IsShowing()) return;
  status = BubbleStatus::Sad;
  CustomerController* guest = owner.get();
  if (guest) {
    guest->RemoveCusSmile();
    guest->SetAnimation(CustomerAnim::Sad, true);
  }
  const GeneralData& colours = *GamePlayDataManager::generalData;
  SetColors(colours.colorBgSad, colours.colorFillSad);
  engine::Ref<OrderPanel> self(this);
  StartFill(tweenSad, timer.timeSad, [self] {
    if (OrderPanel* panel = self.get()) panel->SetOrderAngry();
  });
}

void OrderPanel::SetOrderAngry() {
  if (!IsShowing()) return;
  status = BubbleStatus::Angry;
  const GeneralData& colours = *GamePlayDataManager::generalData;
  SetColors(colours.colorBgAngry, colours.colorFillAngry);
  if (CustomerController* guest = owner.get()) guest->PlaySoundAngry();
  engine::Ref<OrderPanel> self(this);
  StartFill(tweenAngry, timer.timeAngry, [self] {
    OrderPanel* panel = self.get();
    if (!panel) return;
    if (CustomerController* guest = panel->owner.get()) guest->SetStatusMissOrder();
  });
  // Attached after StartFill because that call assigns a new tween to the slot.
  tweenAngry.OnUpdate([self] {
    OrderPanel* panel = self.get();
    if (!panel) return;
    const float fill = panel->Fill();
    if (fill < 0.4f) return;
    // The tenths within each half of the bar choose the colours: 0.45 gives 4 and 0.55 gives 0,
    // both even, so the Out pair; 0.65 gives 1, the Angry pair; 0.75 gives 2, Out again.
    const int k = static_cast<int>(std::fmod(fill, 0.5f) * 10);
    const GeneralData& c = *GamePlayDataManager::generalData;
    if (k % 2 == 1)
      panel->SetColors(c.colorBgAngry, c.colorFillAngry);
    else
      panel->SetColors(c.colorBgOut, c.colorFillOut);
  });
}

void OrderPanel::PauseTween() {
  tweenHappy.Pause();
  tweenSad.Pause();
  tweenAngry.Pause();
}

void OrderPanel::UnPauseTween() {
  const TutorialController* tutorial = TutorialController::Instance();
  if (tutorial && tutorial->IsPauseCusTimer()) return;
  for (engine::Tween* fill : {&tweenHappy, &tweenSad, &tweenAngry})
    if (fill->IsActive()) fill->Play();
}

void OrderPanel::TweenKill() {
  tweenHappy.Kill();
  tweenSad.Kill();
  tweenAngry.Kill();
}

void OrderPanel::HideUI() {
  gameObject()->SetActive(false);
  TweenKill();
}

void OrderPanel::RefreshOrder() {
  foodInfor.reset();
  timer = TimeOrder{};
}

void OrderPanel::HideOrder() {
  if (!IsShowing()) return;
  HideUI();
  // The guest is moved on before RefreshOrder, so the item and times of this order are still set
  // while its methods run.
  if (CustomerController* guest = owner.get()) {
    if (!guest->IsReceiveRoom() || guest->IsNotHaveFood())
      guest->GoOut();
    else
      guest->GetActionByOrder();
  }
  RefreshOrder();
}

void OrderPanel::HandleNextAction(bool orderDone) {
  if (CustomerController* guest = owner.get()) guest->AfterOrder(orderDone);
  RefreshOrder();
}

void OrderPanel::OnUsingRocket() {
  if (!IsShowing()) return;
  // Sad or Angry may be the fill in progress; left alive it would compete with the new Happy fill
  // for the bar. The stored item and times are reused, so the guest gets the full Happy length,
  // bonus included.
  TweenKill();
  SetOrderHappy();
}

}  // namespace GamePlay
