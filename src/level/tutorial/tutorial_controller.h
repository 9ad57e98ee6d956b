#pragma once

#include <optional>
#include <string>
#include <vector>

#include "foundation/singleton/singleton_once.h"
#include "level/floor/bubble_status.h"
#include "level/flow/level_notice.h"
#include "level/tutorial/tut_model.h"
#include "platform/engine/run_static.h"
#include "platform/json/record.h"
#include "platform/tween/tween.h"

namespace GamePlay {

// The in-level tutorial of a floor: the floor's tutorials, one per level,
// each an ordered list of steps started by triggers (the level's set-up and
// start, a bubble, a staff member's finished action, a served guest, a tap
// on a highlighted spot or beside it, a delay). It sits on the floor, so it
// is enabled again at every level set-up and picks that level's tutorial.
// A tutorial played to its end is remembered in the profile and not shown
// again for that level.
class TutorialController : public SingletonOnce<TutorialController> {
 public:
  static inline engine::RunStatic<LevelNotice<>> onPauseTimeCus;
  static inline engine::RunStatic<LevelNotice<>> onUnPauseTimeCus;

  std::vector<TutGamePlayConfig> tutConfigs;

  bool hasTut = false;
  std::optional<TutGamePlayConfig> currentTutConfig;
  std::optional<TutModel> currentModel;
  int currentStep = 0;  // steps set up so far
  int maxStep = 0;
  bool pauseGame = false;
  bool pauseCreatCus = false;
  bool pauseTopBarTime = false;
  bool pauseCusTimer = false;

  JSON_FIELDS_BEGIN(TutorialController)
  JSON_FIELD(tutConfigs)
  JSON_FIELDS_END

  // The profile key that marks a level's tutorial played to its end.
  static std::string DoneKey(int hotel, int level);
  static bool IsDone(int hotel, int level);
  static void MarkDone(int hotel, int level);

  bool IsTutorial() const { return hasTut; }
  bool IsPauseCreatCus() const { return pauseCreatCus; }
  bool IsPauseCusTimer() const { return pauseCusTimer; }
  bool IsPauseGame() const { return pauseGame; }
  bool IsPauseTimeTopbar() const { return pauseTopBarTime; }
  // A scripted guest's delay before ordering from its room.
  bool IsOverrideTimeDelayCallOrder(int& seconds) const;
  // The mood a scripted guest's order starts in.
  bool IsOverrideStatusCus(BubbleStatus& bubbleStatus) const;

  // Trigger entry points: each sets up the next step when it waits for that trigger.
  void OnSetUpLevelEvent() { Trigger(ActiveByTrigger::OnSetUpLevel); }
  void OnStartGameEvent() { Trigger(ActiveByTrigger::StartGame); }
  void OnBubbleShowEvent() { Trigger(ActiveByTrigger::FoodBubbleShow); }
  void OnCusFinishHappyEvent() { Trigger(ActiveByTrigger::OnCusFinishHappy); }
  void OnMainCharFinishActionEvent() { Trigger(ActiveByTrigger::MainCharFinishAction); }
  void OnReceptionFinishActionEvent() { Trigger(ActiveByTrigger::ReceptionFinishAction); }

  // Picks the tutorial of the level in play; a level without one (or whose
  // tutorial is done) leaves no state of an earlier level behind.
  void CheckTutorialByLevel();
  void SetUpStep();
  // A tap on a spot or beside it: the next step when it waits for a tap.
  void CheckToNextStep();
  void CheckAutoNextStep();
  void FinishTutorial();
  // The server's progress replaces the running level: a running tutorial ends.
  void OnChooseServer();
  // The first GetWorldPos marker of the scene with that name code, or nothing.
  static engine::Object* FindObjectWithNameCode(const std::string& nameCode);

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnResetLevel();
  void Trigger(ActiveByTrigger trigger);
  bool NextStepIs(std::initializer_list<ActiveByTrigger> triggers) const;
  void ApplySwitches(const TutModel& step);
  void ShowFocus(const TutModel& step);
  void OverrideRooms(const TutModel& step);
  void PerformFocusAction(const FocusData& focus);
  // After a tap: the next step, or the end when the tapped step was the last.
  void AfterTap(bool lastStep);
  void ClearState();
  const TutModel* ScriptedGuestStep() const;

  engine::Tween nextStepDelay_;
  int level_ = 0;  // the level whose tutorial runs
  int hotel_ = 0;
};

}  // namespace GamePlay
