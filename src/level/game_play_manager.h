#pragma once

#include <functional>
#include <string>
#include <vector>

#include "foundation/singleton/singleton_once.h"
#include "level/data/game_previous_state.h"
#include "level/data/level_data.h"
#include "level/data/using_boost_data.h"
#include "level/flow/level_notice.h"
#include "platform/engine/entity.h"
#include "platform/engine/object.h"
#include "platform/engine/routine.h"
#include "platform/engine/run_static.h"
#include "platform/json/record.h"
#include "platform/tween/tween.h"

namespace GamePlay {

// The level manager: prepares a level, hands it to the scene switch, starts
// it, creates the guests on a timer, keeps the running counters, decides the
// end and the result, offers the second chance, pauses and resumes the
// floor and resets it for the next level. It lives for the whole run (the
// start scene places it on an object kept across loads, with the floor root
// below it). Its statics are the level state the map, the popups and
// analytics read; its notifications are how floor objects learn of pauses,
// starts, resets and boosters.
class GamePlayManager : public SingletonOnce<GamePlayManager> {
 public:
  static inline engine::RunStatic<int> currentHotel{[] { return 1; }};
  static inline engine::RunStatic<int> currentLevel{[] { return 1; }};
  static inline engine::RunStatic<int> currentRegion{[] { return 1; }};
  // The running counters of the level in play.
  static inline engine::RunStatic<LevelData> dataCount;
  static inline engine::RunStatic<bool> hasGameResult;     // won, or lost for good
  static inline engine::RunStatic<bool> showSecondChance;  // an offer is open
  // Why the last level ended; the map reads it when it opens.
  static inline engine::RunStatic<GamePreviousState> previousState{[] { return GamePreviousState::None; }};
  static inline engine::RunStatic<UsingBoostData> boostData;
  static inline engine::RunStatic<int> countTimeNSC;  // second chances offered in this level

  static inline engine::RunStatic<LevelNotice<int>> onScoreChange;  // delta of a goal counter
  static inline engine::RunStatic<LevelNotice<>> onCusChange;
  static inline engine::RunStatic<LevelNotice<>> onGamePause;
  static inline engine::RunStatic<LevelNotice<>> onUnPause;
  static inline engine::RunStatic<LevelNotice<>> onStartLevel;
  static inline engine::RunStatic<LevelNotice<>> onResetLevel;
  static inline engine::RunStatic<LevelNotice<>> onUsingGenie;
  static inline engine::RunStatic<LevelNotice<>> onUsingRocket;

  engine::Ref<engine::Object> rootGamePlay;  // the floor goes below it
  JSON_FIELDS_BEGIN(GamePlayManager)
  JSON_FIELD(rootGamePlay)
  JSON_FIELDS_END

  LevelData currentLevelData;               // this run's own copy of the level record
  std::string jsonCurrentLevel;             // the record as taken at set-up, to refill the templates
  engine::Ref<engine::Object> objGamePlay;  // the current hotel's floor, or nothing
  int countCusGoOut = 0;                    // guests that left the floor
  engine::Tween tweenSpawnCus;              // the repeating guest spawn
  bool inGame = false;                      // started and not yet reset
  bool isPaused = false;

  // Prepares level currentLevel before its scene shows: takes its record
  // (false, logged, when it has none: nothing is prepared), fills the
  // in-level canvas and top bar, and shows the hotel's floor (instantiated
  // and its walking networks built the first time).
  bool SetUpLevel();
  bool LoadDataLevel();
  // Releases the held "GamePlay" scene once the guest pool is complete (at
  // once when the floor has no guest manager, so the loading screen never
  // waits for one that cannot come).
  void AllowActiveSceneDelay();
  // Begins play: the goal banner, whose closing starts the guests and the clock.
  void StartLevel();
  // A guest now, then the spawn repeat at an interval drawn each time.
  void SpawnCustomer();
  void InitCus();
  // The step codes of a new guest from a random remaining order template
  // (all templates return once none is left). `cusJustSleep` ends true
  // unless a code was drawn from several counts of a position where guests
  // do more than sleep.
  std::vector<std::string> GenerateFoodOrder(bool& cusJustSleep);
  // The same from tutorial template `index`, which stays in place.
  std::vector<std::string> GenerateFoodOrderTut(bool& cusJustSleep, int index);

  void HandleCusChange();
  void HandleCusGoOut();
  void AddCoin(int coins);  // doubled under DoubleIncome
  void AddLike();
  void AddSmile();
  void AddKeysRoom();
  void AddMatchKey();
  // A miss; when the level forbids it, the level ends (or offers a second chance).
  void HandleMissKey();
  void HandleMissOrder();
  void HandleTrashItem();
  // The level has ended: win when the score reaches the goal, else a second chance or a loss.
  void CheckGameResult();
  void CallNeedSecondChange();
  void HandleGameWin();
  void HandleGameLose();

  // Ignored after the result, out of a level or when already paused.
  void PauseGame(bool showPopup);
  // Ignored unless paused.
  void UnPause();
  bool IsPause() const { return isPaused; }
  // From the start of a level until it is reset (also while its result popup is open).
  bool IsInGame() const { return inGame; }
  static bool HasGameResult() { return hasGameResult.get(); }
  void UsingGenie() { onUsingGenie->Invoke(); }
  void UsingRocket() { onUsingRocket->Invoke(); }
  // n more guests will come.
  void AddCusBySecondChance(int n) { dataCount->num_cus -= n; }
  void AddTimeBySecondChance(int seconds);
  void ResetPreviousState() { previousState = GamePreviousState::None; }

  // Resets the floor after a level: every level wait ends without completing.
  void RefreshLevel();
  void ResetDataCache();
  // Drops the current hotel's floor, level records and atlases (hotel change).
  void CleanEveryThing();

 private:
  engine::Routine WaitGuestPool();
  // A miss counted in `field`; when the level forbids it, the level ends for `reason`.
  void Miss(int LevelData::*field, GamePreviousState reason, const char* name);
  // The result's reactions of the staff, then `shown` (pause, popup) unless the level was reset meanwhile.
  void ShowResult(bool won, std::function<void()> shown);
  std::vector<std::string> DrawSteps(OrderTemplate& order, bool& cusJustSleep);
  // The level run a delayed completion belongs to: a reset in between makes it stale.
  uint64_t levelRun_ = 0;
};

}  // namespace GamePlay
