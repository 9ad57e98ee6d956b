#include "foundation/utils/log_manager.h"
#include "level/game_play_manager.h"

// The running counters and the misses of the level in play.
namespace GamePlay {

namespace {

// One more of a counter; the top bar hears it when the level's goal counts it.
void Count(int LevelData::*field, int goal, int delta) {
  GamePlayManager::dataCount.get().*field += delta;
  if (goal > 0) GamePlayManager::onScoreChange->Invoke(delta);
}

}  // namespace

void GamePlayManager::HandleCusChange() {
  dataCount->num_cus += 1;
  onCusChange->Invoke();
}

void GamePlayManager::HandleCusGoOut() {
  ++countCusGoOut;
  if (countCusGoOut >= currentLevelData.num_cus) CheckGameResult();
}

void GamePlayManager::AddCoin(int coins) {
  if (boostData->doubleIncome) coins *= 2;
  Count(&LevelData::gold, currentLevelData.gold, coins);
}

void GamePlayManager::AddLike() { Count(&LevelData::likes, currentLevelData.likes, 1); }
void GamePlayManager::AddSmile() { Count(&LevelData::smiles, currentLevelData.smiles, 1); }
void GamePlayManager::AddKeysRoom() { Count(&LevelData::keys, currentLevelData.keys, 1); }
void GamePlayManager::AddMatchKey() { Count(&LevelData::match_keys, currentLevelData.match_keys, 1); }

void GamePlayManager::HandleMissKey() { Miss(&LevelData::no_banished, GamePreviousState::MissKey, "HandleMissKey"); }
void GamePlayManager::HandleMissOrder() {
  Miss(&LevelData::no_expire, GamePreviousState::MissOrder, "HandleMissOrder");
}
void GamePlayManager::HandleTrashItem() { Miss(&LevelData::no_trash, GamePreviousState::Trash, "HandleTrashItem"); }

void GamePlayManager::Miss(int LevelData::*field, GamePreviousState reason, const char* name) {
  dataCount.get().*field += 1;
  if (currentLevelData.*field <= 0) return;  // allowed here: only counted
  LogManager::Log(name);
  previousState = reason;
  CallNeedSecondChange();
}

}  // namespace GamePlay
