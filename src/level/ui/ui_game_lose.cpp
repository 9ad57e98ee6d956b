/*
 * Fills the lose popup and handles its ways out. Enabling copies the level's record, shows the
 * reason, goal and score, sends the result event and only then resets the boosters. Retry resets
 * the level, sets it up again and starts it under the closing popup, while close resets it and
 * loads the map. Both set leaving_, which blocks all three buttons from then on.
 */
#include "level/ui/ui_game_lose.h"

#include <exception>
#include <string>

#include "foundation/events/app_events.h"
#include "foundation/events/event_manager.h"
#include "foundation/lives/heart_manager.h"
#include "foundation/tables/current_table_global.h"
#include "foundation/utils/game_utils_hotels.h"
#include "foundation/utils/log_manager.h"
#include "level/game_play_manager.h"
#include "level/rules/api_manager_goal.h"
#include "level/ui/leave_level.h"
#include "level/ui/level_result_tracking.h"
#include "level/ui/ui_topbar_gameplay.h"
#include "map/achievements/achievement_manager.h"
#include "online/analytics/firebase_controller.h"
#include "online/analytics/game_analytics.h"
#include "platform/templates/component_registry.h"
#include "screens/audio/audio_constant.h"
#include "screens/audio/audio_manager.h"
#include "screens/popups/popup_manager.h"
#include "screens/popups/ui_constants.h"
#include "screens/resources/common_resources.h"
#include "screens/resources/resource_manager.h"
#include "screens/ui_utils/ui_utils_openers.h"

ENGINE_REGISTER_COMPONENT_AS("UIGameLose", GamePlay::UIGameLose);

namespace GamePlay {

namespace {

// Maps the reason of the loss to its icon name. Null means the level did not end by a forbidden
// miss, and SetCondition then hides the whole group.
const char* ConditionIcon(GamePreviousState reason) {
  switch (reason) {
    case GamePreviousState::Trash:
      return "iconTrash";
    case GamePreviousState::MissKey:
      return "missKey";
    case GamePreviousState::MissOrder:
      return "missOrder";
    default:
      return nullptr;
  }
}

}  // namespace

void UIGameLose::OnEnable() {
  // A copy, so the popup keeps showing the lost level's goal after the level itself is reset. With
  // no level the default record stays.
  if (GamePlayManager* level = GamePlayManager::Instance()) currentLevel = level->currentLevelData;
  SetCondition();
  SetGoalLevel();
  if (engine::Button* b = btnUpgrade.get())
    b->gameObject()->SetActive(GameUtils::IsFeatureUnlocked(CurrentTableGlobal().upgradeUnlock));
  // The event still carries the boosters of the lost level.
  TrackEvent();
  GamePlayManager::boostData->Reset();
}

void UIGameLose::InitEvents() {
  if (engine::Button* b = btnPlay.get()) b->onClick.AddListener(engine::Action<>(this, &UIGameLose::OnClickBtnPlay));
  if (engine::Button* b = btnUpgrade.get())
    b->onClick.AddListener(engine::Action<>(this, &UIGameLose::OnClickBtnUpgrade));
  // Everything is stopped first, since stopping after PlayAudio would cut off the lose sound as
  // well.
  AudioManager::Instance()->StopAll();
  AudioManager::Instance()->PlayAudio(AudioConstant::Game_Lose);
  AchievementManager::GameLoseEvent();
}

void UIGameLose::SetCondition() {
  const char* icon = ConditionIcon(GamePlayManager::previousState.get());
  if (engine::Object* group = groupCondition.get()) group->SetActive(icon != nullptr);
  // With no icon name the old sprite stays, which does not matter while its group is hidden.
  if (engine::Image* image = iconCondition.get(); image && icon)
    image->sprite = ResourceManager::Instance()->GetSpriteCommon(icon);
}

void UIGameLose::SetGoalLevel() {
  if (engine::Image* icon = iconGoal.get()) {
    icon->sprite = APIManager::IsLevelCoin(currentLevel)
                       ? CommonResources::LoadIconCoin(GamePlayManager::currentHotel.get())
                       : ResourceManager::Instance()->GetSpriteCommon(APIManager::GetIconGoal(currentLevel));
  }
  const UiTopbarGameplay* bar = UiTopbarGameplay::Instance();
  // Score and goal come from the top bar, so 12 of 20 reads "12/20". Without a top bar the text is
  // left as it was.
  if (engine::Text* t = txtGoal.get(); t && bar)
    t->text = std::to_string(bar->currentScore) + "/" + std::to_string(bar->goal);
}

void UIGameLose::TrackEvent() {
  if (tracked_) return;
  // Set before sending, so a send that fails is logged but not tried again when the popup is next
  // enabled.
  tracked_ = true;
  try {
    const LevelData& earned = GamePlayManager::dataCount.get();
    // An exception here also skips the user property and the last-lost mark below.
    SendLevelResult(GameAnalytics::LevelCodes::Lose, GameAnalytics::Events::GameLose,
                    LevelResultParams(GameAnalytics::LevelEnd::Lose, earned.gold, earned));
    FirebaseController::Instance()->SetUserProperty(GameAnalytics::UserProperties::LAST_LEVEL_LOSE,
                                                    GameAnalytics::GetLevelFormat());
    GameAnalytics::SetLastLevelLose();
  } catch (const std::exception& e) {
    LogManager::LogError(std::string("track event lose fail ") + e.what());
  }
}

void UIGameLose::OnClickBtnPlay() {
  if (leaving_ || isHiding()) return;
  // Checked before leaving_ is set, so the popup stays usable after the player returns from the
  // buy-lives popup.
  if (!HeartManager::CanPlay()) {
    PopupManager::Instance()->OpenPopup(UIConstants::UIBuyHeart);
    return;
  }
  leaving_ = true;
  // The refresh comes before SetUpLevel, so the new attempt is not built on top of the lost one.
  ResetLevelInPlay();
  GamePlayManager* level = GamePlayManager::Instance();
  // A level that cannot be set up again must not leave the player on an empty floor.
  if (!level || !level->SetUpLevel()) {
    OnHideAnimation();
    LoadMap();
    return;
  }
  // Reached only when the set-up succeeded; the continue event follows the start, so its listeners
  // meet a level already started.
  level->StartLevel();
  EventManager::Fire(GamePauseContinueEvent{});
  OnHideAnimation();
  GameAnalytics::TrackEventGamePlayOld(GameAnalytics::Events::RetryGameLose);
  AudioManager::Instance()->PlayAudio(AudioConstant::Bg_Gameplay);
}

void UIGameLose::OnClickBtnUpgrade() {
  if (leaving_ || isHiding()) return;
  // leaving_ stays false here, so the player can still retry or close after the upgrade screen.
  UIUtils::OpenUpgrade(GamePlayManager::currentHotel.get(), nullptr);
}

void UIGameLose::OnClickBtnClose() {
  if (leaving_ || isHiding()) return;
  leaving_ = true;
  ResetLevelInPlay();
  OnHideAnimation();
  LoadMap();
}

}  // namespace GamePlay
