#include "map/map_controller.h"

#include "foundation/events/event_manager.h"
#include "foundation/utils/game_utils_hotels.h"
#include "foundation/utils/game_utils_misc.h"
#include "level/game_play_manager.h"
#include "map/achievements/achievement_manager.h"
#include "online/email/email_manager.h"
#include "platform/templates/component_registry.h"
#include "screens/popups/popup_manager.h"
#include "screens/popups/ui_constants.h"
#include "screens/resources/resource_manager.h"
#include "screens/top_bar/top_bar_manager.h"
#include "screens/ui_utils/ui_utils_msg_box.h"
#include "screens/ui_utils/ui_utils_openers.h"

ENGINE_REGISTER_COMPONENT(MapController);

void MapController::Start() {
  if (engine::Text* label = txtHotelName.get())
    label->text = GameUtils::GetHotelName(*GamePlay::GamePlayManager::currentHotel);
  if (engine::Button* b = btnAchievement.get())
    b->onClick.AddListener(engine::Action<>(this, &MapController::OnClickBtnAchievement));
  // Shown whatever the feature's unlock level, so the upgrades can be reached
  // before a level can be won in the window; the map screen applies the rule.
  if (engine::Button* b = btnUpgrade.get())
    b->onClick.AddListener(engine::Action<>(this, &MapController::OnClickUpgrades));
  // The upgrade pictures and the claim popup need the hotel's atlases.
  if (!GamePlay::ResourceManager::IsLoadGameplayComplete()) GamePlay::ResourceManager::Instance()->LoadHotelResource();
  if (engine::Button* b = btnEmail.get())
    b->onClick.AddListener(engine::Action<>(this, &MapController::OnClickBtnEmail));
  TopBarManager::Instance()->Init();
  TopBarManager::Instance()->ShowTopBar();
  AchievementManager::SortListAchievement();
  CheckShowIconNoti();  // also when the scene is not yet the active one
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

void MapController::OnClickBtnUpgrade(std::function<void()> onHide) {
  UIUtils::OpenUpgrade(GamePlay::GamePlayManager::currentHotel.get(), std::move(onHide));
}

void MapController::CheckShowIconNoti() {
  if (engine::Object* dot = notiAchievement.get()) dot->SetActive(AchievementManager::HasCompleteItem());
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
