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
#include "screens/rating/ui_support.h"
#include "screens/top_bar/top_bar_manager.h"
#include "screens/ui_utils/ui_utils_msg_box.h"

ENGINE_REGISTER_COMPONENT(MapController);

void MapController::Start() {
  if (engine::Text* label = txtHotelName.get())
    label->text = GameUtils::GetHotelName(*GamePlay::GamePlayManager::currentHotel);
  if (engine::Button* b = btnAchievement.get())
    b->onClick.AddListener(engine::Action<>(this, &MapController::OnClickBtnAchievement));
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
  // Until the map's chain of automatic popups lands, its rating step runs alone.
  UISupport::ShowRateStep(nullptr);
}

void MapController::OnDestroy() {
  EventManager::Unsubscribe(this, &MapController::UpdateEmailRedDotEvent);
  SingletonOnce::OnDestroy();
}

void MapController::OnClickBtnAchievement() { PopupManager::Instance()->OpenPopup(UIConstants::UIAchievement); }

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
