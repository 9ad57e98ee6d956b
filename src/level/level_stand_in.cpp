/*
 * Rewrites both texts from the running level on each update; without a level they keep their last
 * content.
 */
#include "level/level_stand_in.h"

#include "level/game_play_manager.h"
#include "level/ui/ui_goal.h"
#include "platform/templates/component_registry.h"

ENGINE_REGISTER_COMPONENT_AS("LevelStandIn", GamePlay::LevelStandIn);

namespace GamePlay {

namespace {

// A result outranks a pause, so a level that is both won and paused reads "Level won".
std::string StateText(const GamePlayManager& level) {
  if (GamePlayManager::HasGameResult())
    return GamePlayManager::previousState.get() == GamePreviousState::Win ? "Level won" : "Level lost";
  return level.IsPause() ? "Paused" : "";
}

}  // namespace

void LevelStandIn::Update() {
  const GamePlayManager* level = GamePlayManager::Instance();
  if (!level) return;
  if (engine::Text* t = txtGoal.get()) t->text = UIGoal::GoalSentence(level->currentLevelData);
  if (engine::Text* t = txtState.get()) t->text = StateText(*level);
}

}  // namespace GamePlay
