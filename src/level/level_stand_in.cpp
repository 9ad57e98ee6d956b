#include "level/level_stand_in.h"

#include "foundation/lives/heart_manager.h"
#include "level/game_play_manager.h"
#include "level/ui/ui_goal.h"
#include "platform/templates/component_registry.h"
#include "screens/popups/popup_manager.h"
#include "screens/popups/ui_constants.h"
#include "screens/scenes/game_scene_manager.h"

ENGINE_REGISTER_COMPONENT_AS("LevelStandIn", GamePlay::LevelStandIn);

namespace GamePlay {

namespace {

std::string StateText(const GamePlayManager& level) {
  if (GamePlayManager::HasGameResult())
    return GamePlayManager::previousState.get() == GamePreviousState::Win ? "Level won" : "Level lost";
  return level.IsPause() ? "Paused" : "";
}

}  // namespace

void LevelStandIn::Awake() {
  if (engine::Button* b = btnQuit.get()) b->onClick.AddListener(engine::Action<>(this, &LevelStandIn::OnClickBtnQuit));
  if (engine::Button* b = btnResume.get())
    b->onClick.AddListener(engine::Action<>(this, &LevelStandIn::OnClickBtnResume));
}

void LevelStandIn::Update() {
  const GamePlayManager* level = GamePlayManager::Instance();
  if (!level) return;
  if (engine::Text* t = txtGoal.get()) t->text = UIGoal::GoalSentence(level->currentLevelData);
  if (engine::Text* t = txtState.get()) t->text = StateText(*level);
  if (engine::Button* b = btnResume.get()) {
    const bool playerPause =
        level->IsPause() && !GamePlayManager::HasGameResult() && !GamePlayManager::showSecondChance.get() && !quitting;
    if (b->gameObject()->activeSelf() != playerPause) b->gameObject()->SetActive(playerPause);
  }
}

void LevelStandIn::OnClickBtnQuit() {
  GameSceneManager* scenes = GameSceneManager::Current();
  if (!scenes || quitting) return;
  quitting = true;
  GamePlayManager* level = GamePlayManager::Instance();
  // A won or lost level has settled its life; leaving during play costs one.
  const bool duringPlay = level && level->IsInGame() && !GamePlayManager::HasGameResult();
  if (level) {
    level->UnPause();
    level->RefreshLevel();
  }
  if (duringPlay) HeartManager::Minus();
  // A banner still sliding belongs to the level just left.
  PopupManager::Instance()->ClosePopups(UIConstants::UIGoal, nullptr, "");
  scenes->LoadScene("Map", true, nullptr);
}

void LevelStandIn::OnClickBtnResume() {
  if (GamePlayManager* level = GamePlayManager::Instance(); level && !quitting) level->UnPause();
}

}  // namespace GamePlay
