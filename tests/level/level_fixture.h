#pragma once

#include <string>
#include <vector>

#include "foundation/tables/table_manager.h"
#include "level/floor/customer_manager.h"
#include "level/floor/game_play_config.h"
#include "level/game_play_data_manager.h"
#include "level/game_play_manager.h"
#include "level/ui/ui_topbar_gameplay.h"
#include "platform/engine/object.h"
#include "platform/engine/random.h"
#include "platform/templates/templates.h"
#include "screens/downloads/download_data.h"
#include "screens/popups/popup_manager.h"
#include "screens/popups/ui_constants.h"
#include "screens/resources/resource_manager.h"
#include "support/engine_fixture.h"

namespace level_test {

// A level of hotel 1 on the built-in tables and general data, with the level
// manager, the in-level canvas of the start scene and, when asked, a floor
// of a guest manager and the floor's step positions. It places no floor
// template (support/level_driver.h plays real floors), so the test stands in
// for the guests: every spawn tick becomes one guest on the floor
// (HandleCusChange) once the frame has run.
class LevelTest : public testing_support::EngineTest {
 protected:
  LevelTest() {
    engine::Random::InitState(7);
    // The run's start-up is over: the analytics facade that the goal banner
    // wakes must not start it again (and enter level 1) in the middle of a test.
    DownloadData::Instance()->checkCalls = 1;
    TableManager::Instance()->Init();
    GamePlay::GamePlayDataManager::GetGeneralData();
    // The archive loader and the general gameplay atlas, for the sprites the in-level canvas names.
    GamePlay::ResourceManager::Instance();
    Step();
    engine::Object* holder = engine::NewObject("GamePlayManager");
    engine::DontDestroyOnLoad(holder);
    level = holder->AddComponent<GamePlay::GamePlayManager>();
    engine::Templates::Instantiate("Scenes/DownloadData/UiCanvasGameplay");
    GamePlay::GamePlayManager::currentHotel = 1;
    GamePlay::GamePlayDataManager::Instance()->ParseLevelData();
    UseArrivalInterval(3);
  }

  // The timing set "test" of the records below: guests every `seconds`.
  static void UseArrivalInterval(int seconds) {
    TimeConfig timing;
    timing.timeInitCusMin = timing.timeInitCusMax = seconds;
    GamePlay::GamePlayDataManager::generalData->configType["test"] = timing;
  }

  // A floor with a guest manager and these step positions.
  GamePlay::CustomerManager* PlaceFloor(std::vector<GamePlay::StepDefine> steps = {}) {
    engine::Object* floor = engine::NewObject("Floor");
    engine::DontDestroyOnLoad(floor);
    floor->AddComponent<GamePlay::GamePlayConfig>()->stepDefine = std::move(steps);
    guests = floor->AddComponent<GamePlay::CustomerManager>();
    level->objGamePlay = floor;
    return guests;
  }

  // Level `number` of hotel 1 with this record in place of the authored one.
  void UseLevel(int number, const GamePlay::LevelData& record) {
    GamePlay::GamePlayDataManager::Instance()->allLevelData[number] = record;
    GamePlay::GamePlayManager::currentLevel = number;
  }

  // Set-up and start; then the goal banner runs until play begins.
  void Begin() {
    ASSERT_TRUE(level->SetUpLevel());
    level->StartLevel();
    ASSERT_TRUE(PopupManager::Instance()->IsActivePopup(UIConstants::UIGoal));
    RunUntilPlay();
  }
  void RunUntilPlay() {
    ASSERT_TRUE(driver().RunUntil([] { return !PopupManager::Instance()->IsActivePopup(UIConstants::UIGoal); }, 6));
  }

  // Runs the level, turning every spawn tick into a guest on the floor.
  void Play(double seconds) {
    const double end = driver().clock().Now() + seconds;
    while (driver().clock().Now() + 1e-9 < end) {
      Step();
      while (guests && counted < guests->createCalls) {
        ++counted;
        level->HandleCusChange();
      }
    }
  }

  GamePlay::UiTopbarGameplay* bar() { return GamePlay::UiTopbarGameplay::Instance(); }

  GamePlay::GamePlayManager* level = nullptr;
  GamePlay::CustomerManager* guests = nullptr;
  int counted = 0;
};

// A record with one goal, guests with one-step templates and a timing of its own.
inline GamePlay::LevelData Record(int guests, int timeLimit) {
  GamePlay::LevelData r;
  r.num_cus = guests;
  r.time_limit = timeLimit;
  r.time_config = "test";
  for (int i = 0; i < guests; ++i) r.orders.push_back({{1}});
  return r;
}

}  // namespace level_test
