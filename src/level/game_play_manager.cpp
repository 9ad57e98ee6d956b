#include "level/game_play_manager.h"

#include "foundation/utils/log_manager.h"
#include "platform/templates/component_registry.h"
#include "screens/scenes/game_scene_manager.h"

using GamePlayManagerComponent = GamePlay::GamePlayManager;
ENGINE_REGISTER_COMPONENT_AS("GamePlayManager", GamePlayManagerComponent);

namespace GamePlay {

void GamePlayManager::SetUpLevel() {
  inGame = false;
  levelReady = true;
  LogManager::Log("SetUpLevel hotel " + std::to_string(*currentHotel) + " level " + std::to_string(*currentLevel));
}

void GamePlayManager::StartLevel() {
  inGame = true;
  LogManager::Log("StartLevel hotel " + std::to_string(*currentHotel) + " level " + std::to_string(*currentLevel));
}

void GamePlayManager::RefreshLevel() {
  inGame = false;
  levelReady = false;
}

void GamePlayManager::PauseGame(bool isShowPopup) {
  if (!inGame || isPaused) return;
  isPaused = true;
}

void GamePlayManager::UnPause() { isPaused = false; }

void GamePlayManager::AllowActiveSceneDelay() { StartCoroutine(WaitLevelReady()); }

engine::Routine GamePlayManager::WaitLevelReady() {
  while (!IsLevelReady()) co_await engine::NextFrame{};
  if (GameSceneManager* scenes = GameSceneManager::Current()) scenes->ActiveScene();
}

}  // namespace GamePlay
