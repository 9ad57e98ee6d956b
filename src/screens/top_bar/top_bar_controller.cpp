/*
 * Draws the coins, gems and lives of the top bar and keeps them current. Enabling draws all three
 * and then subscribes to the balance events; disabling unsubscribes, stops the life routine and
 * drops the hotel rule. Coin and gem events count a label to the new balance. Lives are drawn once
 * when no time is running, or by a once-a-second routine held in refresh_ while a countdown shows,
 * and that routine ends itself through UpdateHeartUi when the lives are full.
 */
#include "screens/top_bar/top_bar_controller.h"

#include <charconv>
#include <string>

#include "foundation/currency/currency_manager.h"
#include "foundation/events/app_events.h"
#include "foundation/events/event_manager.h"
#include "foundation/lives/heart_manager.h"
#include "foundation/utils/behaviour_extensions.h"
#include "foundation/utils/debug_utils.h"
#include "foundation/utils/game_utils_hotels.h"
#include "foundation/utils/game_utils_time.h"
#include "level/game_play_manager.h"
#include "platform/templates/component_registry.h"
#include "screens/popups/popup_manager.h"
#include "screens/popups/ui_constants.h"
#include "screens/resources/common_resources.h"
#include "screens/ui_utils/ui_utils_helpers.h"
#include "screens/ui_utils/ui_utils_openers.h"

ENGINE_REGISTER_COMPONENT(TopBarController);

namespace {

void SetText(const engine::Ref<engine::Text>& label, const std::string& text) {
  if (engine::Text* t = label.get()) t->text = text;
}

void Show(const engine::Ref<engine::Object>& object, bool shown) {
  if (engine::Object* o = object.get()) o->SetActive(shown);
}

// The number a label shows; a label that does not read as a whole number
// counts from 0.
int ShownNumber(const engine::Ref<engine::Text>& label) {
  engine::Text* t = label.get();
  if (!t) return 0;
  int value = 0;
  const std::string& s = t->text;
  auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), value);
  // The whole text has to parse: "1200" gives 1200, but "1,200" stops at the comma and gives 0.
  return error == std::errc() && end == s.data() + s.size() ? value : 0;
}

// True while some time is shown running: lives below full, or unlimited lives, even if the count
// itself is full.
bool NeedsRefresh() { return !HeartManager::IsFull() || HeartManager::IsUnLimit(); }

}  // namespace

void TopBarController::Awake() { canvasComponent = GetComponent<engine::Canvas>(); }

// The listeners are added here and not in OnEnable, where each new enabling would add them again.
void TopBarController::Start() {
  if (engine::Button* b = btnAddGem.get())
    b->onClick.AddListener(engine::Action<>(this, &TopBarController::ClickAddGem));
  if (engine::Button* b = btnSetting.get())
    b->onClick.AddListener(engine::Action<>(this, &TopBarController::ClickSetting));
}

void TopBarController::ClickAddGem() { UIUtils::OpenShop(nullptr, false); }

void TopBarController::ClickSetting() { PopupManager::Instance()->OpenPopup(UIConstants::UISetting); }

// The full redraw makes up for balance events that passed while the bar was disabled.
void TopBarController::OnEnable() {
  UpdateUi();
  EventManager::Subscribe(this, &TopBarController::OnGemChangeEvent);
  EventManager::Subscribe(this, &TopBarController::OnCoinChangeEvent);
  EventManager::Subscribe(this, &TopBarController::OnUnLimitHeartEvent);
  EventManager::Subscribe(this, &TopBarController::OnHeartChangeEvent);
  EventManager::Subscribe(this, &TopBarController::OnMapChangeEvent);
}

void TopBarController::OnDisable() {
  StopRefresh();
  isInvoking = false;
  hotelId = -1;
  EventManager::Unsubscribe(this, &TopBarController::OnGemChangeEvent);
  EventManager::Unsubscribe(this, &TopBarController::OnCoinChangeEvent);
  EventManager::Unsubscribe(this, &TopBarController::OnUnLimitHeartEvent);
  EventManager::Unsubscribe(this, &TopBarController::OnHeartChangeEvent);
  EventManager::Unsubscribe(this, &TopBarController::OnMapChangeEvent);
}

// Resolved at each call, so a bar on the current-hotel rule follows a change of hotel at its next
// redraw.
int TopBarController::GetHotelId() const {
  if (hotelId == -1 || hotelId == 0) return GamePlay::GamePlayManager::currentHotel.get();
  if (hotelId == -2) return GameUtils::GetNewestHotelId();
  return hotelId;
}

void TopBarController::SetOrderInLayer(int orderInLayer) {
  if (engine::Canvas* c = canvasComponent.get()) {
    c->overrideSorting = true;
    c->sortingOrder = orderInLayer;
  }
}

void TopBarController::UpdateUi() {
  SetText(txtCoin, std::to_string(CurrencyManager::GetCoin(GetHotelId())));
  SetText(txtGem, std::to_string(CurrencyManager::GetGem()));
  if (engine::Image* coin = imgCoin.get()) {
    coin->sprite = CommonResources::LoadIconCoin(GetHotelId());
    // White shows the sprite in its own colours; the alpha is kept.
    if (coin->sprite) coin->color = {1, 1, 1, coin->color.a};
  }
  if (NeedsRefresh())
    UpdateHeartUiLoop();
  else
    UpdateHeartUi();
}

// At most one routine runs: a call during a running one leaves the redraw to its next tick. An
// inactive bar starts none.
void TopBarController::UpdateHeartUiLoop() {
  if (refresh_.running() || !gameObject()->activeInHierarchy()) return;
  isInvoking = true;
  // First run without delay, then one each second. The Ref is checked at every tick in place of a
  // bare pointer.
  refresh_ = BehaviourExtensions::InvokeRepeatingSafe(
      this,
      [self = engine::Ref<TopBarController>(this)] {
        if (TopBarController* bar = self.get()) bar->UpdateHeartUi();
      },
      0, 1);
}

// The handle is cleared even when StopCoroutine is skipped on an inactive object, because
// UpdateHeartUiLoop refuses to start while it reads as running.
void TopBarController::StopRefresh() {
  if (refresh_.running() && gameObject()->activeInHierarchy()) StopCoroutine(refresh_);
  refresh_ = {};
}

void TopBarController::UpdateHeartUi() {
  const std::string hearts = std::to_string(HeartManager::GetHeart());
  // Unlimited is tested before full, so its timer wins when both hold. Each branch shows one of
  // the three groups and hides the other two.
  if (HeartManager::IsUnLimit()) {
    Show(heartFull, false);
    Show(heartCountDown, false);
    Show(heartUnlimit, true);
    SetText(txtHeartUnlimit, GameUtils::GetTimeStringFormat(HeartManager::GetUnlimitTime()));
  } else if (HeartManager::IsFull()) {
    Show(heartUnlimit, false);
    Show(heartCountDown, false);
    Show(heartFull, true);
    SetText(txtHeart, hearts);
    SetText(txtHeart2, hearts);
    // Reached from the routine's own tick when the last life has come back: nothing is left to
    // count down.
    StopRefresh();
  } else {
    Show(heartUnlimit, false);
    Show(heartFull, false);
    Show(heartCountDown, true);
    SetText(txtHeartCountDown, GameUtils::GetTimeString("%mm:%ss", HeartManager::GetTimeRecoverTimeLeft()));
    SetText(txtHeart, hearts);
    SetText(txtHeart2, hearts);
  }
}

// Counts from the number on the label, not from a stored balance: "120" with a balance of 150 runs
// from 120 to 150, and an equal number starts nothing.
void TopBarController::CountTo(const engine::Ref<engine::Text>& label, int value) {
  int shown = ShownNumber(label);
  if (shown != value && label) UIUtils::OnPlayCountAnimation(shown, value, 1, label.get(), "", nullptr);
}

void TopBarController::OnGemChangeEvent(const GemChangeEvent&) { CountTo(txtGem, CurrencyManager::GetGem()); }

void TopBarController::OnCoinChangeEvent(const CoinChangeEvent&) {
  DebugUtils::LogError("OnCoinChangeEvent");
  CountTo(txtCoin, CurrencyManager::GetCoin(GetHotelId()));
}

void TopBarController::OnHeartChangeEvent(const HeartChangeEvent&) {
  // A running routine reads the new count at its next tick.
  if (refresh_.running()) return;
  if (NeedsRefresh())
    UpdateHeartUiLoop();
  else
    UpdateHeartUi();
}

void TopBarController::OnUnLimitHeartEvent(const UnLimitHeartEvent&) {
  if (refresh_.running()) return;
  if (HeartManager::IsFull() && !HeartManager::IsUnLimit()) return;
  UpdateHeartUiLoop();
}

// The parameter type needs the leading ::, since inside the class the plain name means this
// method.
void TopBarController::OnMapChangeEvent(const ::OnMapChangeEvent&) { UpdateUi(); }
