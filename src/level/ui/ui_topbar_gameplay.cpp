#include "level/ui/ui_topbar_gameplay.h"

#include "level/game_play_manager.h"
#include "level/game_support.h"
#include "level/rules/api_manager_goal.h"
#include "level/tutorial/tutorial_controller.h"
#include "platform/templates/component_registry.h"
#include "platform/tween/tweens.h"

ENGINE_REGISTER_COMPONENT_AS("UiTopbarGameplay", GamePlay::UiTopbarGameplay);

namespace GamePlay {

namespace {

void SetLabel(const engine::Ref<engine::Text>& label, const std::string& text) {
  if (engine::Text* t = label.get()) t->text = text;
}

}  // namespace

void UiTopbarGameplay::OnEnable() {
  GamePlayManager::onCusChange->Add(engine::Action<>(this, &UiTopbarGameplay::CountDownCus));
  GamePlayManager::onScoreChange->Add(engine::Action<int>(this, &UiTopbarGameplay::SetUpCurrentScore));
  GamePlayManager::onGamePause->Add(engine::Action<>(this, &UiTopbarGameplay::PauseClock));
  GamePlayManager::onUnPause->Add(engine::Action<>(this, &UiTopbarGameplay::ResumeClock));
  GamePlayManager::onStartLevel->Add(engine::Action<>(this, &UiTopbarGameplay::StartClock));
}

void UiTopbarGameplay::OnDisable() {
  GamePlayManager::onCusChange->Remove(engine::Action<>(this, &UiTopbarGameplay::CountDownCus));
  GamePlayManager::onScoreChange->Remove(engine::Action<int>(this, &UiTopbarGameplay::SetUpCurrentScore));
  GamePlayManager::onGamePause->Remove(engine::Action<>(this, &UiTopbarGameplay::PauseClock));
  GamePlayManager::onUnPause->Remove(engine::Action<>(this, &UiTopbarGameplay::ResumeClock));
  GamePlayManager::onStartLevel->Remove(engine::Action<>(this, &UiTopbarGameplay::StartClock));
}

void UiTopbarGameplay::InitData() {
  if (GamePlayManager* level = GamePlayManager::Instance()) currentLevel = level->currentLevelData;
  SetLabel(txtCurrentScore, "0");
  SetLabel(txtNumCus, std::to_string(currentLevel.num_cus));
  ShowTime(currentLevel.time_limit);
  goal = APIManager::GetLevelGoal(currentLevel);
  SetLabel(txtGoal, std::to_string(goal));
}

void UiTopbarGameplay::ResetTopbar() {
  countTime = 0;
  goal = 0;
  currentScore = 0;
  tweenCountTime.Kill();
}

void UiTopbarGameplay::CountDownCus() { SetLabel(txtNumCus, std::to_string(GetCusRemain())); }

int UiTopbarGameplay::GetCusRemain() const { return currentLevel.num_cus - GamePlayManager::dataCount->num_cus; }

void UiTopbarGameplay::SetUpCurrentScore(int delta) {
  currentScore += delta;
  SetLabel(txtCurrentScore, std::to_string(currentScore));
}

void UiTopbarGameplay::AddTime(int seconds) {
  countTime -= seconds;
  ShowTime(GetTimeRemain());
}

void UiTopbarGameplay::StartClock() {
  tweenCountTime.Kill();
  tweenCountTime = engine::Tweens::DelayedCall(this, 1, nullptr).SetLoops(-1).OnStepComplete([this] { Tick(); });
}

void UiTopbarGameplay::ResumeClock() {
  if (tweenCountTime.IsActive() && !tweenCountTime.IsPlaying()) tweenCountTime.Play();
}

void UiTopbarGameplay::Tick() {
  if (TutorialController* tutorial = TutorialController::Instance(); tutorial && tutorial->pauseTopBarTime) return;
  const int counted = countTime;
  countTime = counted + 1;
  if (counted >= currentLevel.time_limit || GamePlayManager::HasGameResult()) {
    if (GamePlayManager* level = GamePlayManager::Instance()) level->CheckGameResult();
    tweenCountTime.Pause();
    return;
  }
  ShowTime(currentLevel.time_limit - countTime);
}

void UiTopbarGameplay::ShowTime(int seconds) { SetLabel(txtTime, GameSupport::GetTimeFormat(seconds)); }

}  // namespace GamePlay
