#include "map/map_controller.h"

#include "foundation/currency/boost_type.h"
#include "foundation/events/event_manager.h"
#include "foundation/lives/heart_manager.h"
#include "foundation/utils/behaviour_extensions.h"
#include "foundation/utils/game_utils_hotels.h"
#include "foundation/utils/game_utils_misc.h"
#include "foundation/utils/game_utils_time.h"
#include "level/game_play_manager.h"
#include "map/achievements/achievement_manager.h"
#include "online/email/email_manager.h"
#include "platform/templates/component_registry.h"
#include "screens/popups/popup_manager.h"
#include "screens/popups/ui_constants.h"
#include "screens/tips/tip_text.h"
#include "screens/top_bar/top_bar_manager.h"
#include "screens/ui_utils/ui_utils_msg_box.h"
#include "store/buy/buy_boost_controller.h"
#include "store/iap/iap_manager.h"
#include "store/seasonal_offer/easter_day_manager.h"
#include "store/starter_pack/starter_pack_button.h"
#include "store/starter_pack/starter_pack_manager.h"

ENGINE_REGISTER_COMPONENT(MapController);

namespace {

void Listen(const engine::Ref<engine::Button>& button, engine::Action<> action) {
  if (engine::Button* b = button.get()) b->onClick.AddListener(std::move(action));
}

void Tip(const engine::Ref<engine::Button>& above, const char* term) {
  if (engine::Button* b = above.get()) TipText::Create(b->transform(), TipDirection::Up, term);
}

}  // namespace

void MapController::Start() {
  if (engine::Text* label = txtHotelName.get())
    label->text = GameUtils::GetHotelName(*GamePlay::GamePlayManager::currentHotel);
  Listen(btnAchievement, engine::Action<>(this, &MapController::OnClickBtnAchievement));
  Listen(btnEmail, engine::Action<>(this, &MapController::OnClickBtnEmail));
  Listen(btnEasterDay, engine::Action<>(this, &MapController::OnClickBtnEasterDay));
  Listen(btnStarterPackStandIn, engine::Action<>(this, &MapController::OnClickStarterPackStandIn));
  Listen(btnEasterDayStandIn, engine::Action<>(this, &MapController::OnClickBtnEasterDay));
  Listen(btnBuyHeartStandIn, engine::Action<>(this, &MapController::OnClickBuyHeartStandIn));
  for (size_t i = 0; i < btnBuyBoostStandIns.size(); ++i) {
    if (engine::Button* b = btnBuyBoostStandIns[i].get())
      b->onClick.AddListener([self = engine::Ref<MapController>(this), type = static_cast<int>(i)] {
        if (MapController* map = self.get()) map->OnClickBuyBoostStandIn(type);
      });
  }
  TopBarManager::Instance()->Init();
  TopBarManager::Instance()->ShowTopBar();
  IAPManager::Instance();  // the store's prices are asked for while the map shows
  AchievementManager::SortListAchievement();
  CheckShowIconNoti();  // also when the scene is not yet the active one
  UpdateStarterPackButton();
  UpdateEasterDayButton();
  UpdateEmailRedDot();
  EmailManager::CheckHasNewMail();
  EmailManager::FetchNewEmailData();
  EventManager::Subscribe(this, &MapController::UpdateEmailRedDotEvent);
}

void MapController::OnDestroy() {
  EventManager::Unsubscribe(this, &MapController::UpdateEmailRedDotEvent);
  SingletonOnce::OnDestroy();
}

void MapController::OnClickBtnAchievement() { PopupManager::Instance()->OpenPopup(UIConstants::UIAchievement); }

void MapController::CheckShowIconNoti() {
  if (engine::Object* dot = notiAchievement.get()) dot->SetActive(AchievementManager::HasCompleteItem());
}

void MapController::StopTicker(engine::RoutineHandle& ticker) {
  if (ticker.running() && gameObject()->activeInHierarchy()) StopCoroutine(ticker);
  ticker = {};
}

void MapController::ShowStarterPack(bool shown) {
  if (StarterPackButton* b = starterPackButton.get()) b->gameObject()->SetActive(shown);
  if (engine::Button* b = btnStarterPackStandIn.get()) b->gameObject()->SetActive(!shown);
}

void MapController::ShowEasterDay(bool shown) {
  if (engine::Button* b = btnEasterDay.get()) b->gameObject()->SetActive(shown);
  if (engine::Button* b = btnEasterDayStandIn.get()) b->gameObject()->SetActive(!shown);
}

void MapController::UpdateStarterPackButton() {
  const int hotelId = *GamePlay::GamePlayManager::currentHotel;
  int timeLeft = 0;
  STARTER_PACK type = STARTER_PACK::NONE;
  const bool showable = StarterPackManager::CanShowStarterPackButton(hotelId, timeLeft, type);
  StopTicker(starterPackTicker);
  if (!showable) {
    ShowStarterPack(false);
    return;
  }
  starterPackTicker = BehaviourExtensions::InvokeRepeatingSafe(
      this, [this, hotelId] { StarterPackTick(hotelId); }, 0, 1);
}

void MapController::StarterPackTick(int hotelId) {
  int timeLeft = 0;
  STARTER_PACK type = STARTER_PACK::NONE;
  StarterPackManager::CanShowStarterPackButton(hotelId, timeLeft, type);
  StarterPackButton* button = starterPackButton.get();
  if (type == STARTER_PACK::NONE || timeLeft <= 0 || !button) {
    ShowStarterPack(false);
    StopTicker(starterPackTicker);
    return;
  }
  button->type = type;
  ShowStarterPack(true);
  if (engine::Text* t = button->txtTimer.get()) t->text = GameUtils::GetTimeStringFormat(timeLeft);
}

void MapController::UpdateEasterDayButton() {
  StopTicker(easterDayTicker);
  if (!EasterDayManager::CanShowButton()) {
    ShowEasterDay(false);
    return;
  }
  easterDayTicker = BehaviourExtensions::InvokeRepeatingSafe(
      this, [this] { EasterDayTick(); }, 0, 1);
}

void MapController::EasterDayTick() {
  const int seconds = EasterDayManager::GetTimeRemaining();
  if (seconds <= 0 || EasterDayManager::IsBought()) {
    StopTicker(easterDayTicker);
    ShowEasterDay(false);
    return;
  }
  ShowEasterDay(true);
  if (engine::Text* t = txtEasterDayTimer.get()) t->text = GameUtils::GetTimeStringFormat(seconds);
}

void MapController::OnClickBtnEasterDay() {
  if (!GameUtils::HasInternet()) {
    UIUtils::NoInternetConnection();
    return;
  }
  PopupManager::Instance()->OpenPopup(UIConstants::UIEasterDay);
}

void MapController::OnClickStarterPackStandIn() {
  const bool opened = StarterPackManager::RunAutoPopupStep(*GamePlay::GamePlayManager::currentHotel,
                                                           [self = engine::Ref<MapController>(this)] {
                                                             if (MapController* map = self.get())
                                                               map->UpdateStarterPackButton();
                                                           });
  if (!opened) Tip(btnStarterPackStandIn, "StarterPack/none");
}

void MapController::OnClickBuyHeartStandIn() {
  // The map's play button and the lost level's retry open it without lives;
  // with full lives a purchase would add none.
  if (HeartManager::IsFull()) {
    Tip(btnBuyHeartStandIn, "buy_heart_full");
    return;
  }
  PopupManager::Instance()->OpenPopup(UIConstants::UIBuyHeart);
}

void MapController::OnClickBuyBoostStandIn(int type) {
  PopupManager::Instance()->OpenPopup(UIConstants::UIBuyBoost, [type](UIPopup* popup) {
    if (auto* buy = dynamic_cast<BuyBoostController*>(popup)) buy->Init(static_cast<BoostType>(type));
  });
}

void MapController::OnClickBtnEmail() {
  if (!GameUtils::HasInternet()) {
    UIUtils::NoInternetConnection();
    return;
  }
  PopupManager::Instance()->OpenPopup(UIConstants::UIEmail);
}

void MapController::UpdateEmailRedDot() {
  if (engine::Object* dot = emailRedDot.get()) dot->SetActive(EmailManager::HasNewEmail());
}

void MapController::UpdateEmailRedDotEvent(const EmailUpdateEvent&) { UpdateEmailRedDot(); }
