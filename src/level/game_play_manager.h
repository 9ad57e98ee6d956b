#pragma once

#include "foundation/singleton/singleton_once.h"
#include "platform/engine/routine.h"
#include "platform/engine/run_static.h"

namespace GamePlay {

// The level manager. Minimal: the shared statics of the level in play, the
// in-level flag, the floor clean-up entry and the level entry's steps
// (set-up, the wait for the level to be ready, start) exist so far.
class GamePlayManager : public SingletonOnce<GamePlayManager> {
 public:
  static inline engine::RunStatic<int> currentHotel{[] { return 1; }};
  static inline engine::RunStatic<int> currentLevel{[] { return 1; }};
  static inline engine::RunStatic<int> currentRegion{[] { return 1; }};

  // From the start of a level until it is reset (also while its result popup is open).
  bool IsInGame() const { return inGame; }
  // Drops the current hotel's floor and level caches. No floor exists yet:
  // it only counts its calls.
  void CleanEveryThing() { ++cleanCalls; }

  // Prepares the current level. No floor is built yet, so the level is
  // ready as soon as it is set up.
  void SetUpLevel();
  // Starts the prepared level: the done action of every "GamePlay" load.
  void StartLevel();
  // Ends the level in play: out of the level, nothing prepared.
  void RefreshLevel();
  // Pauses the level in play (`isShowPopup`: with the pause popup, which
  // does not exist yet); ignored outside a level or when paused already.
  void PauseGame(bool isShowPopup);
  // Resumes a paused level.
  void UnPause();
  bool IsPause() const { return isPaused; }
  // Waits frame by frame until the level is ready, then releases the held
  // "GamePlay" scene through the scene manager.
  void AllowActiveSceneDelay();
  // The level's floor and guests are in place (stands for the complete
  // guest pool until the floor lands).
  bool IsLevelReady() const { return levelReady; }

  bool inGame = false;
  bool levelReady = false;
  bool isPaused = false;
  int cleanCalls = 0;

 private:
  engine::Routine WaitLevelReady();
};

}  // namespace GamePlay
