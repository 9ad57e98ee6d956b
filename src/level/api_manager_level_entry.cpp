/*
 * Takes the player into a level and handles the boosters around it. Both load functions set the
 * static current level, then EnterLevel prepares it and loads the gameplay scene, whose callback
 * starts it. The first-time path also sets the hotel and loads its data beforehand, and turns a
 * failed entry into an exception where LoadToGameplay drops the result.
 */
#include "level/api_manager_level_entry.h"

#include <stdexcept>

#include "foundation/utils/log_manager.h"
#include "level/game_play_data_manager.h"
#include "level/game_play_manager.h"
#include "screens/popups/popup_manager.h"
#include "screens/popups/ui_constants.h"
#include "screens/resources/resource_manager.h"
#include "screens/scenes/game_scene_manager.h"
#include "screens/scenes/scene_name.h"
#include "store/buy/buy_boost_controller.h"

namespace GamePlay::APIManager {

namespace {

// False when the level could not be prepared (no level manager, no record).
bool EnterLevel() {
  GamePlayManager* level = GamePlayManager::Instance();
  if (!level) {
    // The start scene places the level manager; without it no level can run.
    LogManager::LogError("LoadToGameplay: no level manager");
    return false;
  }
  // Preparation comes before the scene load, so a failure returns with the current scene still in
  // place.
  if (!level->SetUpLevel()) {
    LogManager::LogError("LoadToGameplay: level " + std::to_string(GamePlayManager::currentLevel.get()) +
                         " cannot be prepared");
    return false;
  }
  GameSceneManager::Instance()->LoadScene(SCENE_NAME::GAMEPLAY, false, [] {
    // The instance is fetched again because the callback runs later, when the manager may be gone.
    if (GamePlayManager* manager = GamePlayManager::Instance()) manager->StartLevel();
  });
  level->AllowActiveSceneDelay();
  return true;
}

}  // namespace

void LoadToGameplay(int level) {
  // The new number stays set even when the level then cannot be entered.
  GamePlayManager::currentLevel = level;
  EnterLevel();
}

void LoadToGameplayFirstTime() {
  GamePlayManager::currentLevel = 1;
  GamePlayManager::currentHotel = 1;
  // Neither load takes a hotel or level argument, so both statics are set before them.
  ResourceManager::Instance()->LoadHotelResource();
  GamePlayDataManager::Instance()->ParseLevelData();
  if (!EnterLevel()) throw std::runtime_error("the first level of hotel 1 cannot be entered");
}

void UsingBoost(const UsingBoostData& data) { GamePlayManager::boostData = data; }

void OpenPopupBuyBoost(BoostType type) {
  GamePlayManager* level = GamePlayManager::Instance();
  if (level) level->PauseGame(false);
  UIPopup* popup = PopupManager::Instance()->OpenPopup(
      UIConstants::UIBuyBoost,
      [type](UIPopup* popup) {
        // The type is captured by value, so the callback does not depend on this call's stack.
        if (auto* buy = dynamic_cast<BuyBoostController*>(popup)) buy->Init(type);
      },
      {}, nullptr,
      [] {
        if (GamePlayManager* manager = GamePlayManager::Instance()) manager->UnPause();
      });
  // Without the popup nothing would ever resume the level.
  if (!popup && level) level->UnPause();
}

}  // namespace GamePlay::APIManager
