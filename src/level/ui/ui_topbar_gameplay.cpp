/*
 * Keeps the level's clock, score and guest count and draws them on the bar. While enabled it
 * listens to GamePlayManager: the level start begins a repeating one-second tween, pause and
 * resume hold and release it, score changes are added up, and guest changes are read again from
 * dataCount. Each tick moves countTime on and calls CheckGameResult once the limit is used up.
 * InitData leaves countTime and currentScore as they are, so for a new level ResetTopbar goes
 * first; run afterwards, it would wipe the goal.
 */
#include "level/ui/ui_topbar_gameplay.h"

#include "level/game_play_manager.h"
#include "level/game_support.h"
#include "level/rules/api_manager_goal.h"
#include "level/tutorial/tutorial_controller.h"
#include "platform/templates/component_registry.h"
#include "platform/tween/tweens.h"
#include "screens/resources/common_resources.h"
#include "screens/resources/resource_manager.h"

ENGINE_REGISTER_COMPONENT_AS("UiTopbarGameplay", GamePlay::UiTopbarGameplay);

namespace GamePlay {

namespace {

void SetLabel(const engine::Ref<engine::Text>& label, const std::string& text) {
  if (engine::Text* t = label.get()) t->text = text;
}

void SetFill(const engine::Ref<engine::Image>& image, float amount) {
  if (engine::Image* i = image.get()) i->set_fillAmount(amount);
}

void Show(engine::Object* o, bool shown) {
  // SetActive is called only on a real change, and a null object is skipped.
  if (o && o->activeSelf() != shown) o->SetActive(shown);
}

}  // namespace

void UiTopbarGameplay::Start() {
  if (engine::Button* b = btnPause.get())
    b->onClick.AddListener(engine::Action<>(this, &UiTopbarGameplay::OnClickBtnPause));
}

void UiTopbarGameplay::OnEnable() {
  GamePlayManager::onCusChange->Add(engine::Action<>(this, &UiTopbarGameplay::CountDownCus));
  GamePlayManager::onScoreChange->Add(engine::Action<int>(this, &UiTopbarGameplay::SetUpCurrentScore));
  GamePlayManager::onGamePause->Add(engine::Action<>(this, &UiTopbarGameplay::PauseClock));
  GamePlayManager::onUnPause->Add(engine::Action<>(this, &UiTopbarGameplay::ResumeClock));
  GamePlayManager::onStartLevel->Add(engine::Action<>(this, &UiTopbarGameplay::StartClock));
}

void UiTopbarGameplay::OnDisable() {
  // Each Remove names the same object and method as its Add in OnEnable. The two lists must stay
  // in step, or a disabled bar would still be called.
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
  // Undoes the swap made by ShowDoneIcon in an earlier level. Hiding the mark also makes doneShown
  // false again, so that it can appear once more.
  if (engine::Image* done = imgGoalDone.get()) Show(done->gameObject(), false);
  if (engine::Text* t = txtGoal.get()) Show(t->gameObject(), true);
  if (engine::Image* icon = iconGoal.get()) {
    icon->sprite = APIManager::IsLevelCoin(currentLevel)
                       ? CommonResources::LoadIconCoin(GamePlayManager::currentHotel.get())
                       : ResourceManager::Instance()->GetSpriteCommon(APIManager::GetIconGoal(currentLevel));
  }
  Show(iconMissKey.get(), APIManager::IsLevelMissKey(currentLevel));
  Show(iconTrash.get(), APIManager::IsLevelTrash(currentLevel));
  Show(iconMissOrder.get(), APIManager::IsLevelMissOrder(currentLevel));
}

void UiTopbarGameplay::ResetTopbar() {
  SetFill(imgBgTime, 1);
  SetFill(imgProcess, 0);
  countTime = 0;
  goal = 0;
  currentScore = 0;
  tweenCountTime.Kill();
}

void UiTopbarGameplay::CountDownCus() { SetLabel(txtNumCus, std::to_string(GetCusRemain())); }

// With 20 guests in the record and 17 counted in dataCount, 3 remain. The result is not held at 0.
int UiTopbarGameplay::GetCusRemain() const { return currentLevel.num_cus - GamePlayManager::dataCount->num_cus; }

void UiTopbarGameplay::SetUpCurrentScore(int delta) {
  // With a goal of 200, a score of 150 and a delta of 30 give 180, which fills 0.9 of the progress
  // image.
  currentScore += delta;
  // A level without a goal has reached it.
  SetFill(imgProcess, goal > 0 ? static_cast<float>(currentScore) / static_cast<float>(goal) : 1.0f);
  SetLabel(txtCurrentScore, std::to_string(currentScore));
  if (currentScore >= goal && !doneShown()) ShowDoneIcon();
}

// The mark's own active flag records that the goal was reached. A bar without the image counts as
// shown, so SetUpCurrentScore does not try to show it on each score change.
bool UiTopbarGameplay::doneShown() const {
  const engine::Image* done = imgGoalDone.get();
  return !done || done->gameObject()->activeSelf();
}

void UiTopbarGameplay::ShowDoneIcon() {
  engine::Image* done = imgGoalDone.get();
  if (!done) return;
  if (engine::Text* t = txtGoal.get()) Show(t->gameObject(), false);
  engine::Object* mark = done->gameObject();
  mark->SetActive(true);
  // Starts empty and at zero scale. The mark grows to 1.2 and settles at 1 within 0.45 s, while
  // the fill runs beside it for 0.5 s.
  done->set_fillAmount(0);
  mark->transform()->set_localScale({0, 0, 1});
  engine::Tweens::NewSequence(mark)
      .Append(engine::Tweens::Scale(mark, {1.2f, 1.2f, 1}, 0.3))
      .Append(engine::Tweens::Scale(mark, {1, 1, 1}, 0.15));
  engine::Tweens::FillAmount(done, 1, 0.5);
}

void UiTopbarGameplay::ZoomIconTopbar() {
  engine::Image* icon = iconGoal.get();
  if (!icon) return;
  // Two pulses at once would both drive the scale. Each sequence ends at 1, so a pulse that was
  // cut short leaves no lasting change of size.
  tweenZoom.Kill();
  engine::Object* o = icon->gameObject();
  tweenZoom = engine::Tweens::NewSequence(o)
                  .Append(engine::Tweens::Scale(o, {1.15f, 1.15f, 1}, 0.25))
                  .Append(engine::Tweens::Scale(o, {0.95f, 0.95f, 1}, 0.15))
                  .Append(engine::Tweens::Scale(o, {1, 1, 1}, 0.1));
}

void UiTopbarGameplay::OnClickBtnPause() {
  if (GamePlayManager* level = GamePlayManager::Instance()) level->PauseGame(true);
}

void UiTopbarGameplay::AddTime(int seconds) {
  // Extra time is taken off the seconds counted, and the limit stays. With a limit of 60 and 50
  // counted, adding 30 gives 20 counted and 40 left. The time fill follows at the next tick.
  countTime -= seconds;
  ShowTime(GetTimeRemain());
}

void UiTopbarGameplay::StartClock() {
  // Without this a second start would leave two repeats running and the clock would count double.
  tweenCountTime.Kill();
  tweenCountTime = engine::Tweens::DelayedCall(this, 1, nullptr).SetLoops(-1).OnStepComplete([this] { Tick(); });
  // Play can begin under a pause (the pause button during the goal banner): the clock waits for the resume.
  if (GamePlayManager* level = GamePlayManager::Instance(); level && level->IsPause()) tweenCountTime.Pause();
}

void UiTopbarGameplay::ResumeClock() {
  // A killed clock stays dead, while one that Tick paused at the end of the time can run on when
  // the level is resumed.
  if (tweenCountTime.IsActive() && !tweenCountTime.IsPlaying()) tweenCountTime.Play();
}

void UiTopbarGameplay::Tick() {
  // The tween goes on stepping during a tutorial hold, but those seconds are not counted or made
  // up later.
  if (TutorialController* tutorial = TutorialController::Instance(); tutorial && tutorial->pauseTopBarTime) return;
  const int counted = countTime;
  countTime = counted + 1;
  const int limit = currentLevel.time_limit;
  // A limit of 0 gives an empty fill instead of a division by zero.
  SetFill(imgBgTime, limit > 0 ? 1.0f - static_cast<float>(countTime) / static_cast<float>(limit) : 0.0f);
  // Tests the count from before this tick. With a limit of 60, the tick from 59 to 60 still shows
  // 0, and the next one, with counted at 60, asks for the result.
  if (counted >= limit || GamePlayManager::HasGameResult()) {
    if (GamePlayManager* level = GamePlayManager::Instance()) level->CheckGameResult();
    tweenCountTime.Pause();
    return;
  }
  ShowTime(limit - countTime);
}

void UiTopbarGameplay::ShowTime(int seconds) { SetLabel(txtTime, GameSupport::GetTimeFormat(seconds)); }

}  // namespace GamePlay
