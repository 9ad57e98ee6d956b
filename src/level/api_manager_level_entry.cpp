#include "level/api_manager_level_entry.h"

#include "foundation/utils/log_manager.h"
#include "level/game_play_data_manager.h"
#include "level/game_play_manager.h"
#include "screens/resources/resource_manager.h"
#include "screens/scenes/game_scene_manager.h"
#include "screens/scenes/scene_name.h"

namespace GamePlay::APIManager {

namespace {

void EnterLevel() {
  GamePlayManager* level = GamePlayManager::Instance();
  if (!level) {
    // The start scene places the level manager; without it no level can run.
    LogManager::LogError("LoadToGameplay: no level manager");
    return;
  }
  level->SetUpLevel();
  GameSceneManager::Instance()->LoadScene(SCENE_NAME::GAMEPLAY, false, [] {
    if (GamePlayManager* manager = GamePlayManager::Instance()) manager->StartLevel();
  });
  level->AllowActiveSceneDelay();
}

}  // namespace

void LoadToGameplay(int level) {
  GamePlayManager::currentLevel = level;
  EnterLevel();
}

void LoadToGameplayFirstTime() {
  GamePlayManager::currentLevel = 1;
  GamePlayManager::currentHotel = 1;
  ResourceManager::Instance()->LoadHotelResource();
  GamePlayDataManager::Instance()->ParseLevelData();
  EnterLevel();
}

}  // namespace GamePlay::APIManager
