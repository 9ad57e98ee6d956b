#include "level/characters/player_controller.h"
#include "level/characters/receptionist_controller.h"
#include "level/floor/customer_manager.h"
#include "level/floor/positon_check_manager.h"
#include "level/game_play_data_manager.h"
#include "level/game_play_manager.h"
#include "level/game_support.h"
#include "level/ui/ui_canvas_gameplay.h"
#include "level/ui/ui_topbar_gameplay.h"
#include "map/achievements/achievement_manager.h"
#include "screens/resources/resource_manager.h"

// The reset after a level and the hotel change.
namespace GamePlay {

void GamePlayManager::RefreshLevel() {
  AchievementManager::ResetCache();
  GameSupport::Reset();
  ResetDataCache();
  onResetLevel->Invoke();
  if (PositonCheckManager* markers = PositonCheckManager::Instance()) markers->HideAll();
  CustomerManager* guests = CustomerManager::Instance();
  if (engine::Object* main = guests ? guests->mainChar.get() : nullptr)
    if (auto* player = main->GetComponent<PlayerController>()) player->RefreshPlayer();
  // The receptionist's waits and queue end with the level too, or a walk left
  // running would complete on the next level's floor.
  if (engine::Object* desk = guests ? guests->reception.get() : nullptr)
    if (auto* receptionist = desk->GetComponent<ReceptionistController>()) receptionist->Refresh();
  UiCanvasGameplay::Instance()->HideCanvas();
  if (UiTopbarGameplay* bar = UiTopbarGameplay::Instance()) bar->ResetTopbar();
  if (guests) guests->HideAllCus();
  if (engine::Object* floor = objGamePlay.get()) floor->SetActive(false);
}

void GamePlayManager::ResetDataCache() {
  dataCount = LevelData{};
  currentLevelData = LevelData{};
  hasGameResult = false;
  showSecondChance = false;
  inGame = false;
  countCusGoOut = 0;
  countTimeNSC = 0;
  jsonCurrentLevel.clear();
  boostData->Reset();
  tweenSpawnCus.Kill();
  ++levelRun_;  // completions still pending belong to the level just ended
}

void GamePlayManager::CleanEveryThing() {
  if (engine::Object* floor = objGamePlay.get()) engine::Destroy(floor);
  objGamePlay.reset();
  GamePlayDataManager::Instance()->ClearCache();
  ResourceManager::Instance()->ClearCache();
}

}  // namespace GamePlay
