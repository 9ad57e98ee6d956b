#include "level/level_stand_in.h"

#include "foundation/lives/heart_manager.h"
#include "level/game_play_manager.h"
#include "platform/templates/component_registry.h"
#include "screens/scenes/game_scene_manager.h"

using LevelStandInComponent = GamePlay::LevelStandIn;
ENGINE_REGISTER_COMPONENT_AS("LevelStandIn", LevelStandInComponent);

namespace GamePlay {

void LevelStandIn::Awake() {
  if (engine::Button* b = btnQuit.get()) b->onClick.AddListener(engine::Action<>(this, &LevelStandIn::OnClickBtnQuit));
}

void LevelStandIn::OnClickBtnQuit() {
  GameSceneManager* scenes = GameSceneManager::Current();
  if (!scenes || quitting) return;
  quitting = true;
  if (GamePlayManager* level = GamePlayManager::Instance()) level->RefreshLevel();
  HeartManager::Minus();
  scenes->LoadScene("Map", true, nullptr);
}

}  // namespace GamePlay
