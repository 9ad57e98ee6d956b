/*
 * Turns one click into the whole answer. Yes reports the result, resets the level, takes the life,
 * closes the goal banner and loads the map; No opens the pause popup. Both handlers share
 * answered_, so the first click decides and later ones do nothing.
 */
#include "level/ui/ui_lose_heart.h"

#include <exception>
#include <string>

#include "foundation/lives/heart_manager.h"
#include "foundation/utils/log_manager.h"
#include "level/game_play_manager.h"
#include "level/ui/leave_level.h"
#include "level/ui/level_result_tracking.h"
#include "map/achievements/achievement_manager.h"
#include "online/analytics/game_analytics_catalogue.h"
#include "platform/templates/component_registry.h"
#include "screens/popups/popup_manager.h"
#include "screens/popups/ui_constants.h"

ENGINE_REGISTER_COMPONENT_AS("UILoseHeart", GamePlay::UILoseHeart);

namespace GamePlay {

void UILoseHeart::Start() {
  UIPopup::Start();
  if (engine::Button* b = btnYes.get()) b->onClick.AddListener(engine::Action<>(this, &UILoseHeart::OnClickBtnYes));
  if (engine::Button* b = btnNo.get()) b->onClick.AddListener(engine::Action<>(this, &UILoseHeart::OnClickBtnNo));
}

void UILoseHeart::TrackEvent() {
  // A throw that got out would end OnClickBtnYes before the reset and the map load, with answered_
  // already set and both buttons dead.
  try {
    const LevelData& earned = GamePlayManager::dataCount.get();
    SendLevelResult(GameAnalytics::LevelCodes::Back, GameAnalytics::Events::BackMap,
                    LevelResultParams(GameAnalytics::LevelEnd::BackMap, earned.gold, earned));
  } catch (const std::exception& e) {
    LogManager::LogError(std::string("track event lose heart fail ") + e.what());
  }
}

void UILoseHeart::OnClickBtnYes() {
  if (answered_ || isHiding()) return;
  answered_ = true;
  // Tracking reads the counts in GamePlayManager::dataCount, so it runs ahead of the reset.
  TrackEvent();
  ResetLevelInPlay();
  HeartManager::Minus();
  // A goal banner still sliding belongs to the level just left.
  PopupManager::Instance()->ClosePopups(UIConstants::UIGoal, nullptr, "");
  LoadMap();
  AchievementManager::GameLoseEvent();
  OnHideAnimation();
}

void UILoseHeart::OnClickBtnNo() {
  if (answered_ || isHiding()) return;
  answered_ = true;
  PopupManager::Instance()->OpenPopup(UIConstants::UIGamePause);
  OnHideAnimation();
}

}  // namespace GamePlay
