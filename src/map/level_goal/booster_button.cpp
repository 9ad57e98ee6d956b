/*
 * Lets the player switch one booster on or off, before a level or while it is paused. A click
 * flips `isUsing`, the shown faces, the animation and, through BoostManager, the chosen flag. The
 * click itself spends nothing: CheckMinusBooster takes one from the stock when a paused level
 * continues. Quitting the pause or the level-goal popup with the booster chosen goes through the
 * click handler again. Init connects the events once, and OnDestroy disconnects them.
 */
#include "map/level_goal/booster_button.h"

#include "foundation/currency/currency_manager.h"
#include "foundation/events/event_manager.h"
#include "foundation/tables/table_manager.h"
#include "level/characters/player_controller.h"
#include "level/characters/receptionist_controller.h"
#include "level/floor/customer_manager.h"
#include "level/game_play_manager.h"
#include "map/boosters/boost_manager.h"
#include "map/level_goal/booster_controller.h"
#include "platform/templates/component_registry.h"
#include "screens/popups/popup_manager.h"
#include "screens/popups/ui_constants.h"
#include "store/buy/buy_boost_controller.h"

ENGINE_REGISTER_COMPONENT(BoosterButton);

namespace {

bool InGame() {
  const GamePlay::GamePlayManager* level = GamePlay::GamePlayManager::Instance();
  return level && level->IsInGame();
}

// The chosen flag of the kind in the level's boosters; nothing for the
// kinds the level-goal popup does not offer.
bool* FlagOf(BoostType type) {
  // A reference into the shared set, so writing through the returned pointer changes the level's
  // own flags.
  GamePlay::UsingBoostData& data = GamePlay::GamePlayManager::boostData.get();
  switch (type) {
    case BoostType::SuperStaff:
      return &data.superStaff;
    case BoostType::SuperMachines:
      return &data.superMachines;
    case BoostType::DoubleIncome:
      return &data.doubleIncome;
    default:
      return nullptr;
  }
}

void SetActive(const engine::Ref<engine::Object>& o, bool on) {
  if (engine::Object* obj = o.get()) obj->SetActive(on);
}
// A Ref to an Object fits this template too, but the plain overload above wins, so only other
// types come here.
template <class T>
void SetActive(const engine::Ref<T>& c, bool on) {
  if (T* comp = c.get()) comp->gameObject()->SetActive(on);
}

}  // namespace

void BoosterButton::Init() {
  // The guard lets Init run again on the same button. A second click listener would flip the
  // choice twice per click and so cancel it.
  if (!subscribed_) {
    subscribed_ = true;
    EventManager::Subscribe(this, &BoosterButton::UpdateQuantity);
    EventManager::Subscribe(this, &BoosterButton::CheckMinusBooster);
    EventManager::Subscribe(this, &BoosterButton::OnQuitGamePause);
    EventManager::Subscribe(this, &BoosterButton::OnQuitLevelGoal);
    if (engine::Button* b = btnUse.get()) b->onClick.AddListener(engine::Action<>(this, &BoosterButton::OnClickBtnUse));
    if (engine::Button* b = btnLock.get())
      b->onClick.AddListener(engine::Action<>(this, &BoosterButton::OnClickBtnLock));
  }
  ShowCount();
  const bool unlocked = BoostManager::IsUnLock(type);
  SetActive(unlockRoot, unlocked);
  SetActive(lockRoot, !unlocked);
  // Outside a level nothing counts as already running. Inside one, a flag found set marks the
  // booster as in use, and OnClickBtnUse then refuses to switch it.
  if (!InGame()) {
    isUsingBefore = false;
  } else if (bool* flag = FlagOf(type)) {
    isUsingBefore = *flag;
  }
  ShowFaces(isUsingBefore);
  SetAnimation(isUsingBefore);
}

// Mirrors the subscriptions in Init: an event added there needs its line here, or its handler
// would stay registered for a destroyed button.
void BoosterButton::OnDestroy() {
  if (!subscribed_) return;
  EventManager::Unsubscribe(this, &BoosterButton::UpdateQuantity);
  EventManager::Unsubscribe(this, &BoosterButton::CheckMinusBooster);
  EventManager::Unsubscribe(this, &BoosterButton::OnQuitGamePause);
  EventManager::Unsubscribe(this, &BoosterButton::OnQuitLevelGoal);
}

void BoosterButton::ShowCount() {
  engine::Text* label = txtQuantity.get();
  if (!label) return;
  const int held = CurrencyManager::GetBoosterQuantity(type);
  // An empty stock shows a plus sign, and a click then opens the buy popup instead of choosing the
  // booster.
  label->text = held == 0 ? "+" : std::to_string(held);
}

void BoosterButton::ShowFaces(bool used) {
  SetActive(imgUse, used);
  SetActive(onUseRoot, used);
  SetActive(imgNormal, !used);
  SetActive(quantityRoot, !used);
}

void BoosterButton::UpdateQuantity(const BoostChangeEvent&) { ShowCount(); }

void BoosterButton::OnClickBtnUse() {
  if (InGame() && isUsingBefore) return;
  if (CurrencyManager::GetBoosterQuantity(type) <= 0) {
    // Copied so that the callback does not need this button to be alive.
    const BoostType kind = type;
    PopupManager::Instance()->OpenPopup(UIConstants::UIBuyBoost, [kind](UIPopup* popup) {
      if (auto* buy = dynamic_cast<BuyBoostController*>(popup)) buy->Init(kind);
    });
    return;
  }
  isUsing = !isUsing;
  ShowFaces(isUsing);
  BoostManager::OnUseOrUnUse(type);
  SetAnimation(isUsing);
}

void BoosterButton::OnClickBtnLock() {
  BoosterController* controller = parent.get();
  if (!controller) return;
  const auto& table = TableManager::Instance()->tableBooster;
  const BoostData* row = table ? table->GetBoostData(static_cast<int>(type)) : nullptr;
  if (row) controller->CreateHintText(this, *row);
}

void BoosterButton::CheckMinusBooster(const GamePauseContinueEvent&) {
  if (!isUsing || !InGame()) return;
  CurrencyManager::MinusBooster(type, 1);
  // The staff are already on the floor when a level continues, so they are told directly; the
  // other kinds get only their flag.
  if (type == BoostType::SuperStaff) {
    if (GamePlay::CustomerManager* floor = GamePlay::CustomerManager::Instance()) {
      if (engine::Object* staff = floor->mainChar.get())
        if (auto* c = staff->GetComponent<GamePlay::PlayerController>()) c->UsingStaffRuntime();
      if (engine::Object* staff = floor->reception.get())
        if (auto* c = staff->GetComponent<GamePlay::ReceptionistController>()) c->UsingStaffRuntime();
    }
  }
  // Set rather than flipped, so a flag that the click already raised stays up.
  if (bool* flag = FlagOf(type)) *flag = true;
}

void BoosterButton::OnQuitGamePause(const GamePauseQuitEvent&) {
  if (isUsing) OnClickBtnUse();
}

void BoosterButton::OnQuitLevelGoal(const LevelGoalQuit&) {
  if (isUsing) OnClickBtnUse();
}

void BoosterButton::SetAnimation(bool isUse) {
  engine::SkeletonGraphic* s = skeleton.get();
  if (!s) return;
  // The starting fields come first because Initialize(true) rebuilds the skeleton from them, even
  // when it was already set up.
  s->startingAnimation = isUse ? useAnimName : idleAnimName;
  s->startingLoop = true;
  s->Initialize(true);
}

void BoosterButton::OnUse() {
  SetActive(onUseRoot, true);
  SetActive(quantityRoot, false);
}

void BoosterButton::UnUse() {
  SetActive(onUseRoot, false);
  SetActive(quantityRoot, true);
}

void BoosterButton::InitParent(BoosterController* controller) { parent = controller; }
