/*
 * Resets the level in play, unpausing it before the refresh, and loads the map scene; with no
 * level the reset does nothing.
 */
#include "level/ui/leave_level.h"

#include "level/game_play_manager.h"
#include "screens/scenes/game_scene_manager.h"

namespace GamePlay {

void ResetLevelInPlay() {
  if (GamePlayManager* level = GamePlayManager::Instance()) {
    level->UnPause();
    level->RefreshLevel();
  }
}

void LoadMap() { GameSceneManager::Instance()->LoadScene("Map", true, nullptr); }

}  // namespace GamePlay
