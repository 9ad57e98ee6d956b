/*
 * Turns the engine's focus and suspension callbacks into one flag and one check; when both report
 * the same interruption, the second pauses nothing more, since PauseGame returns early on a level
 * already paused.
 */
#include "level/flow/application_activity.h"

#include "level/game_play_manager.h"
#include "level/tutorial/tutorial_controller.h"
#include "platform/templates/component_registry.h"
#include "screens/popups/popup_manager.h"

ENGINE_REGISTER_COMPONENT_AS("ApplicationActivity", GamePlay::ApplicationActivity);

namespace GamePlay {

void ApplicationActivity::OnApplicationFocus(bool focused) {
  isPaused = !focused;
  CheckPause();
}

void ApplicationActivity::OnApplicationPause(bool paused) {
  isPaused = paused;
  CheckPause();
}

void ApplicationActivity::CheckPause() {
  GamePlayManager* level = GamePlayManager::Instance();
  if (!isPaused || !level || !PopupManager::Instance()->IsNoActivePopup()) return;
  if (TutorialController* tutorial = TutorialController::Instance(); tutorial && tutorial->IsTutorial()) return;
  // PauseGame still decides whether a level is running at all.
  level->PauseGame(true);
}

}  // namespace GamePlay
