/*
 * Fills the level-goal popup from a level record and turns its exits into a start or a cancel.
 * Init must run before Play, because it stores the level id that Play loads and, through
 * CheckTutorial, settles whether the boosters are free. Play closes the popups, loads the level
 * and then charges for the boosters flagged in GamePlayManager::boostData. Both ways of closing
 * meet in Quit, which fires LevelGoalQuit.
 */
#include "map/level_goal/level_goal_controller.h"

#include <string>

#include "foundation/currency/currency_manager.h"
#include "foundation/events/event_manager.h"
#include "level/api_manager_level_entry.h"
#include "level/game_play_manager.h"
#include "level/rules/api_manager_goal.h"
#include "map/tutorial/tutorial_map_manager.h"
#include "online/analytics/game_analytics.h"
#include "platform/templates/component_registry.h"
#include "screens/localization/i18n_extension.h"
#include "screens/popups/popup_manager.h"
#include "screens/resources/common_resources.h"
#include "screens/resources/resource_manager.h"
#include "screens/top_bar/top_bar_manager.h"

ENGINE_REGISTER_COMPONENT(LevelGoalController);

namespace {

void Show(const engine::Ref<engine::Object>& o, bool on) {
  if (engine::Object* obj = o.get()) obj->SetActive(on);
}

}  // namespace

bool LevelGoalController::IsFreeBoosterTutorial(const std::string& saveKey) {
  return saveKey == "mtut_lv7" || saveKey == "mtut_lv28" || saveKey == "mtut_lv30";
}

void LevelGoalController::Awake() {
  UIPopup::Awake();
  Instance = this;
}

void LevelGoalController::InitEvents() {
  if (engine::Button* b = btnPlay.get())
    b->onClick.AddListener(engine::Action<>(this, &LevelGoalController::OnClickBtnPlay));
}

void LevelGoalController::Init(const GamePlay::LevelData& data, int level) {
  using namespace GamePlay;
  levelData = data;
  levelId = level;
  if (engine::Text* t = txtTitle.get()) t->text = I18nExtension::GetTextI18n("level") + " " + std::to_string(level);
  Show(levelGoalType, true);
  if (engine::Image* icon = levelGoalIcon.get()) {
    // A coin goal uses the coin icon of the current hotel; other goals look their sprite up by the
    // name GetIconGoal gives.
    icon->sprite = APIManager::IsLevelCoin(data)
                       ? CommonResources::LoadIconCoin(GamePlayManager::currentHotel.get())
                       : ResourceManager::Instance()->GetSpriteCommon(APIManager::GetIconGoal(data));
  }
  Show(noTrash, APIManager::IsLevelTrash(data));
  Show(noMissOrder, APIManager::IsLevelMissOrder(data));
  Show(noMissKey, APIManager::IsLevelMissKey(data));
  if (engine::Text* t = txtGoal.get()) t->text = std::to_string(APIManager::GetLevelGoal(data));
  CheckTutorial();
}

void LevelGoalController::CheckTutorial() {
  TutorialMapManager* tutorials = TutorialMapManager::Instance();
  // When no tutorial triggers, tutBoost keeps its false default and Play charges for the boosters.
  if (!tutorials || !tutorials->IsTutorialTrigger(TUTORIAL_LOCATION::LEVEL_GOAL, levelId,
                                                  GamePlay::GamePlayManager::currentHotel.get()))
    return;
  const std::string key = tutorials->tutorialMapData ? tutorials->tutorialMapData->save_key.value_or("") : "";
  tutBoost = IsFreeBoosterTutorial(key);
  tutorials->StartTutorial(nullptr);
}

void LevelGoalController::OnClickBtnPlay() {
  using namespace GamePlay;
  if (isHiding()) return;  // one start per popup
  // The base close is called by name so that Quit does not run: LevelGoalQuit would undo the
  // booster choice this start depends on.
  UIPopup::OnClickBtnClose();
  PopupManager::Instance()->CloseAllPopups();
  TopBarManager::Instance()->HideTopBar();
  TopBarManager::Instance()->ClearTopBarConfig();
  APIManager::LoadToGameplay(levelId);
  // Copied once, so the charge and the analytics below work from the same flags.
  const UsingBoostData chosen = GamePlayManager::boostData.get();
  // A free-booster tutorial skips only the charge; the chosen boosters are still reported.
  if (!tutBoost) {
    if (chosen.doubleIncome) CurrencyManager::MinusBooster(BoostType::DoubleIncome, 1);
    if (chosen.superMachines) CurrencyManager::MinusBooster(BoostType::SuperMachines, 1);
    if (chosen.superStaff) CurrencyManager::MinusBooster(BoostType::SuperStaff, 1);
  }
  AnalyticsParams params;
  params.insert_or_assign("boost_x2_coin", chosen.doubleIncome ? 1 : 0);
  params.insert_or_assign("flash_speed", chosen.superStaff ? 1 : 0);
  params.insert_or_assign("supper_staff", chosen.superMachines ? 1 : 0);
  GameAnalytics::TrackEventGamePlay("C", &params);
  GameAnalytics::TrackEventGamePlayOld("ClickPlayLevel", &params);
}

void LevelGoalController::OnClickBtnClose() { Quit(false); }

void LevelGoalController::OnClickBtnOutSide() { Quit(true); }

void LevelGoalController::Quit(bool outside) {
  if (isHiding()) return;  // the choice is undone once
  if (GamePlay::GamePlayManager* level = GamePlay::GamePlayManager::Instance()) level->UnPause();
  // The base versions are called by name because this class's own overrides lead straight back to
  // Quit.
  if (outside)
    UIPopup::OnClickBtnOutSide();
  else
    UIPopup::OnClickBtnClose();
  EventManager::Fire(LevelGoalQuit{});
}
