#pragma once

#include "foundation/singleton/singleton_once.h"
#include "level/floor/bubble_status.h"
#include "level/flow/level_notice.h"
#include "platform/engine/run_static.h"
#include "platform/json/record.h"

namespace GamePlay {

// The in-level tutorial of a floor. Minimal until tutorials land: a floor
// carries none, so nothing is held, no step ever starts and no guest is
// scripted.
class TutorialController : public SingletonOnce<TutorialController> {
 public:
  static inline engine::RunStatic<LevelNotice<>> onPauseTimeCus;
  static inline engine::RunStatic<LevelNotice<>> onUnPauseTimeCus;

  bool hasTut = false;
  bool pauseGame = false;
  bool pauseCreatCus = false;
  bool pauseTopBarTime = false;
  bool pauseCusTimer = false;

  JSON_FIELDS_BEGIN(TutorialController)
  JSON_FIELDS_END

  bool IsTutorial() const { return hasTut; }
  bool IsPauseCreatCus() const { return pauseCreatCus; }
  bool IsPauseCusTimer() const { return pauseCusTimer; }
  // A scripted guest's delay before ordering from its room.
  bool IsOverrideTimeDelayCallOrder(int& seconds) const {
    seconds = 0;
    return false;
  }
  // The mood a scripted guest's order starts in.
  bool IsOverrideStatusCus(BubbleStatus& bubbleStatus) const {
    bubbleStatus = BubbleStatus::None;
    return false;
  }
  // The triggers the level sends: its set-up, and the start of play.
  void OnSetUpLevelEvent() {}
  void OnStartGameEvent() {}
  // The triggers the guests send: a bubble showed its order, a guest finished a service.
  void OnBubbleShowEvent() {}
  void OnCusFinishHappyEvent() {}
  // The triggers the staff send: an action ended (back to idle).
  void OnMainCharFinishActionEvent() {}
  void OnReceptionFinishActionEvent() {}
  // The server's progress replaces the running level: a running tutorial ends.
  void OnChooseServer() {}
};

}  // namespace GamePlay
