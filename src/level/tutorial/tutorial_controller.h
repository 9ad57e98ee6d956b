#pragma once

#include "foundation/singleton/singleton_once.h"
#include "level/flow/level_notice.h"
#include "platform/engine/run_static.h"
#include "platform/json/record.h"

namespace GamePlay {

// The in-level tutorial of a floor. Minimal until tutorials land: a floor
// carries none, so nothing is held and no step ever starts.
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
  // The triggers the level sends: its set-up, and the start of play.
  void OnSetUpLevelEvent() {}
  void OnStartGameEvent() {}
};

}  // namespace GamePlay
