/*
 * Decides how a level ends. CheckGameResult compares the score with the goal; a shortfall goes to
 * CallNeedSecondChange, which also takes the misses reported during play, and either offers a
 * second chance with the level paused or falls through to HandleGameLose. Win and loss both set
 * hasGameResult before anything else, so the first result stands, and both end in ShowResult,
 * which opens the popup after the main character's animation.
 */
#include "foundation/tables/table_manager.h"
#include "foundation/utils/game_utils_hotels.h"
#include "foundation/utils/log_manager.h"
#include "level/characters/player_controller.h"
#include "level/characters/receptionist_controller.h"
#include "level/floor/customer_manager.h"
#include "level/floor/positon_check_manager.h"
#include "level/flow/level_manager.h"
#include "level/flow/level_staff.h"
#include "level/flow/second_chance_pack.h"
#include "level/game_play_manager.h"
#include "level/rules/api_manager_goal.h"
#include "level/ui/ui_second_chance.h"
#include "screens/audio/audio_manager.h"
#include "screens/popups/popup_manager.h"
#include "screens/popups/ui_constants.h"

// The end of a level: the result, the second-chance offer, win and loss.
namespace GamePlay {

namespace {

// The reason of a missed score, from the level's goal.
GamePreviousState MissedGoal(const LevelData& level) {
  // The first goal set wins: keys 3 and gold 500 with no likes or smiles give NotEnoughKey.
  if (level.likes >= 1) return GamePreviousState::NotEnoughLike;
  if (level.smiles >= 1) return GamePreviousState::NotEnoughSmile;
  if (level.keys >= 1) return GamePreviousState::NotEnoughKey;
  if (level.gold >= 1) return GamePreviousState::NotEnoughCoin;
  if (level.match_keys >= 1) return GamePreviousState::NotEnoughMatchKey;
  return GamePreviousState::None;
}

}  // namespace

void GamePlayManager::CheckGameResult() {
  if (hasGameResult.get()) return;
  if (APIManager::GetGameScore(currentLevelData, *dataCount) >= APIManager::GetLevelGoal(currentLevelData)) {
    HandleGameWin();
    return;
  }
  LogManager::Log("CheckGameResult HandleGameLose score not enough");
  // A reason already recorded by a miss is kept, since it chooses the reward pack.
  if (previousState.get() == GamePreviousState::None) previousState = MissedGoal(currentLevelData);
  CallNeedSecondChange();
}

void GamePlayManager::CallNeedSecondChange() {
  // While an offer is showing, a further miss neither opens a second one nor loses the level
  // behind it.
  if (showSecondChance.get()) return;
  const std::shared_ptr<TableSecondChance> table = TableManager::Instance()->tableSecondChance;
  const SecondChanceConfig* config = table ? table->datas.get() : nullptr;
  if (config && GameUtils::IsFeatureUnlocked(config->unlockData)) {
    // The number of offers made so far goes in before it is raised, so the first offer passes 0.
    if (std::optional<RewardPackData> pack = ChooseSecondChancePack(*config, previousState.get(), countTimeNSC.get())) {
      countTimeNSC = countTimeNSC.get() + 1;
      PauseGame(false);
      // Set before the popup opens, so a miss reported while it opens starts no second offer.
      showSecondChance = true;
      UIPopup* offer = PopupManager::Instance()->OpenPopup(UIConstants::UISecondChance, [&pack](UIPopup* popup) {
        if (auto* secondChance = dynamic_cast<UISecondChance*>(popup)) secondChance->InitData(*pack);
      });
      if (offer) return;
      // An offer that cannot show would leave the level paused for good.
      showSecondChance = false;
      LogManager::LogError("CallNeedSecondChange: the offer cannot open, the level is lost");
      UnPause();
    } else {
      LogManager::Log("nsc null");
    }
  } else {
    LogManager::Log("nsc chua unlock");
  }
  HandleGameLose();
}

void GamePlayManager::HandleGameWin() {
  if (hasGameResult.get() || !inGame) return;
  hasGameResult = true;
  previousState = GamePreviousState::Win;
  // Before the reactions: a completion at once would otherwise cut the popup's sound.
  AudioManager::Instance()->StopAll();
  AudioManager::Instance()->PlayAudio("Game_Win");
  // The win is saved in the completion, together with the popup, so a level reset during the
  // animation saves nothing; a loss is saved at once.
  ShowResult(true, [] {
    PopupManager::Instance()->OpenPopup(UIConstants::UIGameWin);
    LevelManager::OnGameWin(currentRegion.get(), currentHotel.get(), currentLevel.get());
  });
}

void GamePlayManager::HandleGameLose() {
  if (hasGameResult.get() || !inGame) return;
  hasGameResult = true;
  LevelManager::OnGameLose(currentRegion.get(), currentHotel.get(), currentLevel.get());
  tweenSpawnCus.Kill();
  ShowResult(false, [] { PopupManager::Instance()->OpenPopup(UIConstants::UIGameLose); });
}

void GamePlayManager::ShowResult(bool won, std::function<void()> shown) {
  // A reset raises levelRun_, so an animation that completes afterwards opens no popup on the next
  // level.
  const uint64_t run = levelRun_;
  engine::Ref<GamePlayManager> self(this);
  auto done = [self, run, shown = std::move(shown)] {
    GamePlayManager* level = self.get();
    if (!level || level->levelRun_ != run) return;
    // Set directly, because PauseGame refuses once hasGameResult is true.
    level->isPaused = true;
    onGamePause->Invoke();
    shown();
  };
  auto* player = StaffOf<PlayerController>(&CustomerManager::mainChar);
  auto* receptionist = StaffOf<ReceptionistController>(&CustomerManager::reception);
  if (!player) done();  // no main character to wait for
  if (won) {
    if (player) player->PlayAnimWin(done);
    if (receptionist) receptionist->PlayAnimWin();
  } else {
    if (player) player->PlayAnimLose(done);
    if (receptionist) receptionist->PlayAnimLose();
  }
}

}  // namespace GamePlay
