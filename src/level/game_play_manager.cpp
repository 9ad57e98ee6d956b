/*
 * Runs a level from loading to the steady arrival of guests. SetUpLevel loads the record and shows
 * or builds the floor; StartLevel then opens the goal banner, whose completion starts the
 * spawning. SpawnCustomer asks for the first guest, and a repeating timer asks for the rest until
 * InitCus finds enough. PauseGame and UnPause stop and continue that timer and notify the level's
 * objects. levelRun_ marks the current run, so completions left from an earlier one can be told
 * apart.
 */
#include "level/game_play_manager.h"

#include "foundation/json/json_utils.h"
#include "foundation/utils/log_manager.h"
#include "level/characters/player_controller.h"
#include "level/characters/receptionist_controller.h"
#include "level/floor/customer_manager.h"
#include "level/floor/positon_check_manager.h"
#include "level/flow/level_canvas_scaler.h"
#include "level/game_play_data_manager.h"
#include "level/path/path_controller.h"
#include "level/tutorial/tutorial_controller.h"
#include "level/ui/ui_canvas_gameplay.h"
#include "level/ui/ui_topbar_gameplay.h"
#include "platform/engine/random.h"
#include "platform/templates/component_registry.h"
#include "platform/templates/templates.h"
#include "platform/tween/tweens.h"
#include "screens/popups/popup_manager.h"
#include "screens/popups/ui_constants.h"
#include "screens/resources/resource_manager.h"
#include "screens/scenes/game_scene_manager.h"

ENGINE_REGISTER_COMPONENT_AS("GamePlayManager", GamePlay::GamePlayManager);

namespace GamePlay {

namespace {

std::string LevelText() {
  return "hotel " + std::to_string(GamePlayManager::currentHotel.get()) + " level " +
         std::to_string(GamePlayManager::currentLevel.get());
}

}  // namespace

bool GamePlayManager::SetUpLevel() {
  // Loaded before the floor is touched, so a missing record leaves it as it was.
  if (!LoadDataLevel()) return false;
  LogManager::Log("SetUpLevel " + LevelText());
  // A floor left from an earlier level is reused as it stands; its scale and path distances were
  // set when it was built.
  if (engine::Object* floor = objGamePlay.get()) {
    floor->SetActive(true);
    return true;
  }
  ResourceManager::Instance()->LoadFileGameplay([this](std::shared_ptr<const engine::TemplateAsset> asset) {
    engine::Object* root = rootGamePlay.get() ? rootGamePlay.get() : gameObject();
    engine::Object* floor = asset ? engine::Templates::Instantiate(*asset, root) : nullptr;
    if (!floor) return;
    floor->transform()->set_localPosition({0, 0, 0});
    const float s = LevelCanvasScaler::Current();
    // Width and height scale alike: against the default 1080 x 1920, a 1200 x 1600 screen gives
    // 0.75 / 0.5625, about 1.33.
    floor->transform()->set_localScale({s, s, 1});
    floor->SetActive(true);
    objGamePlay = floor;
    floor->SetAsFirstSibling();
    if (PathController* paths = PathController::Instance()) paths->CreatMatrixDistance();
  });
  if (!objGamePlay) LogManager::Log("SetUpLevel: no floor for " + LevelText() + ", no guest can come");
  return true;
}

bool GamePlayManager::LoadDataLevel() {
  // GetLevelData also sets timeConfig, which SpawnCustomer reads later.
  std::optional<LevelData> record = GamePlayDataManager::Instance()->GetLevelData(currentLevel.get());
  if (!record) return false;
  // An independent copy through JSON, which also refills the templates later.
  jsonCurrentLevel = JsonUtils::SerializeObject(*record);
  currentLevelData = *JsonUtils::DeserializeObject<LevelData>(jsonCurrentLevel);
  UiCanvasGameplay::Instance()->ShowCanvas();
  if (UiTopbarGameplay* bar = UiTopbarGameplay::Instance()) bar->InitData();
  return true;
}

void GamePlayManager::AllowActiveSceneDelay() { StartCoroutine(WaitGuestPool()); }

engine::Routine GamePlayManager::WaitGuestPool() {
  // Without a guest manager (no floor) nothing can fill a pool: no wait.
  for (;;) {
    // Looked up again on each frame, as the guest manager may go away while the wait runs.
    CustomerManager* guests = CustomerManager::Instance();
    if (!guests || guests->DoneCreatCus()) break;
    co_await engine::NextFrame{};
  }
  if (GameSceneManager* scenes = GameSceneManager::Current()) scenes->ActiveScene();
}

void GamePlayManager::StartLevel() {
  // CheckGameResult fills in a reason only when none is recorded, so one from the last level must
  // not stay.
  previousState = GamePreviousState::None;
  inGame = true;
  // Each start gets a number of its own, which startPlay compares before it acts.
  const uint64_t run = ++levelRun_;
  LogManager::Log("StartLevel " + LevelText());
  if (TutorialController* tutorial = TutorialController::Instance()) tutorial->OnSetUpLevelEvent();
  engine::Ref<GamePlayManager> self(this);
  auto startPlay = [self, run] {
    GamePlayManager* level = self.get();
    if (!level || level->levelRun_ != run) return;  // the level was reset meanwhile
    if (TutorialController* tutorial = TutorialController::Instance()) tutorial->OnStartGameEvent();
    level->SpawnCustomer();
    onStartLevel->Invoke();
  };
  // A banner that cannot open must not keep the level from starting.
  if (!PopupManager::Instance()->OpenPopup(UIConstants::UIGoal, nullptr, {}, nullptr, startPlay)) startPlay();
}

void GamePlayManager::SpawnCustomer() {
  if (TutorialController* tutorial = TutorialController::Instance(); tutorial && tutorial->IsPauseCreatCus()) return;
  // A timer left from an earlier call would bring guests alongside the new one.
  tweenSpawnCus.Kill();
  InitCus();
  // The interval is drawn once per call, so the repeats of this timer are evenly spaced.
  const TimeConfig& timing = *GamePlayDataManager::timeConfig;
  // At least a second: an interval of 0 would spawn every frame.
  const int interval = std::max(1, engine::Random::Range(timing.timeInitCusMin, timing.timeInitCusMax));
  tweenSpawnCus =
      engine::Tweens::DelayedCall(this, interval, nullptr).SetLoops(-1).OnStepComplete([this] { InitCus(); });
  // A level already paused must not get guests from the new timer; UnPause sets it going.
  if (isPaused) tweenSpawnCus.Pause();
}

void GamePlayManager::InitCus() {
  // The counter is raised by HandleCusChange, not here; the timer ends itself on the first call
  // that finds the number reached.
  if (dataCount->num_cus >= currentLevelData.num_cus || hasGameResult.get()) {
    tweenSpawnCus.Kill();
    return;
  }
  if (CustomerManager* guests = CustomerManager::Instance()) guests->CreateCus();
}

void GamePlayManager::PauseGame(bool showPopup) {
  // A repeated call returns here, so listeners hear one pause for one UnPause.
  if (hasGameResult.get() || !inGame || isPaused) return;
  isPaused = true;
  onGamePause->Invoke();
  if (showPopup) PopupManager::Instance()->OpenPopup(UIConstants::UIGamePause);
  tweenSpawnCus.Pause();
}

void GamePlayManager::UnPause() {
  if (!isPaused) return;
  isPaused = false;
  onUnPause->Invoke();
  tweenSpawnCus.Play();
}

void GamePlayManager::AddTimeBySecondChance(int seconds) {
  if (UiTopbarGameplay* bar = UiTopbarGameplay::Instance()) bar->AddTime(seconds);
}

}  // namespace GamePlay
