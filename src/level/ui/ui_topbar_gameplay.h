#pragma once

#include "foundation/singleton/singleton_once.h"
#include "level/data/level_data.h"
#include "platform/engine/entity.h"
#include "platform/json/record.h"
#include "platform/tween/tween.h"
#include "platform/ui/text.h"

namespace GamePlay {

// The in-level top bar: the level clock (one of the two ways a level ends),
// the guests still to come and the score against the goal. Minimal until
// the in-level screens land: plain labels, no icons, fills or pause button.
class UiTopbarGameplay : public SingletonOnce<UiTopbarGameplay> {
 public:
  engine::Ref<engine::Text> txtTime;
  engine::Ref<engine::Text> txtNumCus;
  engine::Ref<engine::Text> txtCurrentScore;
  engine::Ref<engine::Text> txtGoal;

  JSON_FIELDS_BEGIN(UiTopbarGameplay)
  JSON_FIELD(txtTime)
  JSON_FIELD(txtNumCus)
  JSON_FIELD(txtCurrentScore)
  JSON_FIELD(txtGoal)
  JSON_FIELDS_END

  LevelData currentLevel;  // the level's record
  int countTime = 0;       // seconds counted by the clock
  int goal = 0;
  int currentScore = 0;
  engine::Tween tweenCountTime;  // the clock's 1 s repeat

  // Fills the bar for the level just taken (GamePlayManager's record).
  void InitData();
  // Ends the clock and empties the counts; the next InitData refills the texts.
  void ResetTopbar();
  void CountDownCus();
  void SetUpCurrentScore(int delta);
  // The clock goes back `seconds`; the remaining time shows at once.
  void AddTime(int seconds);
  int GetCusRemain() const;
  int GetTimeRemain() const { return currentLevel.time_limit - countTime; }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void StartClock();
  void PauseClock() { tweenCountTime.Pause(); }
  void ResumeClock();
  // One second of the clock: the level ends at the tick after the one that showed 0.
  void Tick();
  void ShowTime(int seconds);
};

}  // namespace GamePlay
