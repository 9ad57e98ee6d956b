#include "map/map_controller.h"

#include "foundation/utils/game_utils_hotels.h"
#include "level/game_play_manager.h"
#include "map/achievements/achievement_manager.h"
#include "map/daily_bonus/daily_bonus_manager.h"
#include "platform/templates/component_registry.h"
#include "screens/popups/popup_manager.h"
#include "screens/popups/ui_constants.h"
#include "screens/top_bar/top_bar_manager.h"

ENGINE_REGISTER_COMPONENT(MapController);

void MapController::Start() {
  if (engine::Text* label = txtHotelName.get())
    label->text = GameUtils::GetHotelName(*GamePlay::GamePlayManager::currentHotel);
  if (engine::Button* b = btnAchievement.get())
    b->onClick.AddListener(engine::Action<>(this, &MapController::OnClickBtnAchievement));
  TopBarManager::Instance()->Init();
  TopBarManager::Instance()->ShowTopBar();
  AchievementManager::SortListAchievement();
  CheckShowIconNoti();  // also when the scene is not yet the active one
  StartCoroutine(AutoPopups());
}

engine::Routine MapController::AutoPopups() {
  co_await engine::WaitForSeconds{0.2};
  if (DailyBonusManager::GetDayRewards() != -1) PopupManager::Instance()->OpenPopup(UIConstants::UIDailyBonus);
}

void MapController::OnClickBtnAchievement() { PopupManager::Instance()->OpenPopup(UIConstants::UIAchievement); }

void MapController::CheckShowIconNoti() {
  if (engine::Object* dot = notiAchievement.get()) dot->SetActive(AchievementManager::HasCompleteItem());
}
