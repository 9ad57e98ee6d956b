#pragma once

#include "foundation/singleton/singleton_once.h"
#include "level/data/level_data.h"
#include "platform/engine/entity.h"
#include "platform/engine/object.h"
#include "platform/json/record.h"
#include "platform/tween/tween.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace GamePlay {

// The in-level top bar: the level clock (one of the two ways a level ends),
// the guests still to come, the goal icon with the score against the goal,
// the forbidden-miss marks and the pause button.
class UiTopbarGameplay : public SingletonOnce<UiTopbarGameplay> {
 public:
  engine::Ref<engine::Text> txtTime;
  engine::Ref<engine::Text> txtNumCus;
  engine::Ref<engine::Text> txtCurrentScore;
  engine::Ref<engine::Text> txtGoal;
  engine::Ref<engine::Image> imgProcess;  // score progress, filled 0..1
  engine::Ref<engine::Image> iconGoal;
  engine::Ref<engine::Image> imgBgTime;  // time left, filled 1..0
  engine::Ref<engine::Object> iconMissKey;
  engine::Ref<engine::Object> iconMissOrder;
  engine::Ref<engine::Object> iconTrash;
  engine::Ref<engine::Button> btnPause;
  engine::Ref<engine::Image> imgGoalDone;  // shown once the goal is reached

  JSON_FIELDS_BEGIN(UiTopbarGameplay)
  JSON_FIELD(txtTime)
  JSON_FIELD(txtNumCus)
  JSON_FIELD(txtCurrentScore)
  JSON_FIELD(txtGoal)
  JSON_FIELD(imgProcess)
  JSON_FIELD(iconGoal)
  JSON_FIELD(imgBgTime)
  JSON_FIELD(iconMissKey)
  JSON_FIELD(iconMissOrder)
  JSON_FIELD(iconTrash)
  JSON_FIELD(btnPause)
  JSON_FIELD(imgGoalDone)
  JSON_FIELDS_END

  LevelData currentLevel;  // the level's record
  int countTime = 0;       // seconds counted by the clock
  int goal = 0;
  int currentScore = 0;          // the sum of the score deltas reported
  engine::Tween tweenCountTime;  // the clock's 1 s repeat
  engine::Tween tweenZoom;       // the goal icon's pulse

  // Fills the bar for the level just taken (GamePlayManager's record).
  void InitData();
  // Ends the clock and empties the counts and fills; the next InitData refills the texts.
  void ResetTopbar();
  void CountDownCus();
  void SetUpCurrentScore(int delta);
  // The clock goes back `seconds`; the remaining time shows at once.
  void AddTime(int seconds);
  int GetCusRemain() const;
  int GetTimeRemain() const { return currentLevel.time_limit - countTime; }
  // Pulses the goal icon (an effect reached it); a running pulse ends first.
  void ZoomIconTopbar();
  void OnClickBtnPause();

 protected:
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void StartClock();
  void PauseClock() { tweenCountTime.Pause(); }
  void ResumeClock();
  // One second of the clock: the level ends at the tick after the one that showed 0.
  void Tick();
  void ShowTime(int seconds);
  void ShowDoneIcon();
  bool doneShown() const;
};

}  // namespace GamePlay
