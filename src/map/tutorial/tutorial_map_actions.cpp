// The step actions of the map tutorials: each performs what the player's tap
// on the focused place would, and does nothing when its screen is not there.
#include <map>
#include <string>

#include "level/game_play_manager.h"
#include "map/level_goal/booster_button.h"
#include "map/level_goal/booster_controller.h"
#include "map/level_goal/level_goal_controller.h"
#include "map/map_controller.h"
#include "map/navi/navi_controller.h"
#include "map/navi/navi_item.h"
#include "map/navi/ui_completed_hotel.h"
#include "map/tutorial/tutorial_map_manager.h"
#include "map/ui_map.h"
#include "map/upgrade/upgrade_claim_controller.h"
#include "map/upgrade/upgrade_controller.h"
#include "platform/core/log.h"
#include "screens/popups/popup_manager.h"
#include "screens/popups/ui_constants.h"
#include "screens/ui_utils/ui_utils_openers.h"

namespace tutorial_map_actions {
namespace {

using Action = std::function<void()>;

// Accepts null, so callers can pass the result of get() without a test.
void Press(engine::Button* button) {
  if (button) button->Click();
}

// Handed to the upgrade and level-goal openers as their callback, so the map's automatic popups
// can carry on after those screens.
void RerunChain() {
  if (MapController* map = MapController::Instance()) map->CanAutoPopupList();
}

// Only the item id is fixed when the action is made. The current hotel is read when the step runs,
// which matters because the action table is built once and outlives a change of hotel. The item is
// selected after the screen has been opened, and skipped if there is no screen.
Action OpenUpgrade(int itemId) {
  return [itemId] {
    UIUtils::OpenUpgrade(GamePlay::GamePlayManager::currentHotel.get(), RerunChain);
    if (UpgradeController* upgrade = UpgradeController::Instance()) upgrade->AutoSelectItem(itemId);
  };
}

void UpgradeItem() {
  if (UpgradeController* upgrade = UpgradeController::Instance()) upgrade->DoUpgradeItem();
}

// `next` may be null, meaning nothing is to follow; it is handed on unchanged.
Action OpenLevelGoal(Action next) {
  return [next] {
    if (UIMap* map = UIMap::Instance()) map->OnClickBtnPlay(next);
  };
}

// The member pointer picks which booster button to press, so one function serves all three. `log`
// is kept as a bare pointer and must outlive the action, as the string literals in the table do.
Action UseBooster(const char* log, engine::Ref<BoosterButton> BoosterController::*which) {
  return [log, which] {
    engine::Log::Error(log);
    LevelGoalController* goal = LevelGoalController::Instance.get();
    BoosterController* boosters = goal ? goal->boosterCtrl.get() : nullptr;
    BoosterButton* booster = boosters ? (boosters->*which).get() : nullptr;
    if (booster) Press(booster->btnUse.get());
  };
}

Action OpenNavigation(int rowIndex, std::string anchorName, bool closeCompletedHotel) {
  return [rowIndex, anchorName, closeCompletedHotel] {
    PopupManager::Instance()->OpenPopup(
        UIConstants::UINavi,
        [rowIndex, anchorName](UIPopup* popup) {
          // The focus anchor is added from the popup's callback, where the list is at hand; the
          // cast skips a popup of another type.
          if (auto* navi = dynamic_cast<NaviController*>(popup)) navi->AddFocusComponent(rowIndex, anchorName);
        },
        {}, nullptr, [] {});
    if (!closeCompletedHotel) return;
    if (UICompletedHotel* completed = UICompletedHotel::Instance.get()) {
      // Closing this way goes through OnHide and not OnClickBtnLetGo, so it neither opens the list
      // a second time nor runs the claim action.
      completed->SetOnHideCallBack(nullptr);
      completed->OnClickBtnClose();
    }
  };
}

// The index counts as in OpenNavigation: open_navigation_2 focuses row 2 and click_hotel_2 presses
// the same one. Null when the list is not there.
NaviItem* HotelRow(int index) {
  NaviController* navi = NaviController::Instance.get();
  return navi ? navi->GetNaviItem(index) : nullptr;
}

// Built on first use and kept for the whole run, so entries must look up their screens when they
// run and not store them. The keys have to match the action_name of the tutorial steps.
const std::map<std::string, Action>& Actions() {
  static const std::map<std::string, Action> actions = {
      {"open_upgrade", OpenUpgrade(1)},
      {"open_upgrade2", OpenUpgrade(6)},
      {"upgrade_frying_pan", UpgradeItem},
      {"upgrade_clean_machine", UpgradeItem},
      {"speedup_frying_pan",
       [] {
         if (UpgradeController* upgrade = UpgradeController::Instance()) upgrade->DoSpeedUp();
       }},
      {"upgrade_btn_close",
       [] {
         if (UpgradeController* upgrade = UpgradeController::Instance()) upgrade->PressClose();
       }},
      {"open_level_goal", OpenLevelGoal(nullptr)},
      {"open_level_goal2", OpenLevelGoal(RerunChain)},
      {"use_flash_speed", UseBooster("use_flash_speed", &BoosterController::superStaff)},
      {"use_super_machine", UseBooster("use_super_machine", &BoosterController::superMachine)},
      {"use_double_income", UseBooster("use_double_income", &BoosterController::doubleIncome)},
      {"click_btn_play_level_goal",
       [] {
         if (LevelGoalController* goal = LevelGoalController::Instance.get()) Press(goal->btnPlay.get());
       }},
      {"claim_deliver",
       [] {
         if (UpgradeClaimController* claim = UpgradeClaimController::Instance()) Press(claim->btnClaim.get());
       }},
      {"open_navigation", OpenNavigation(1, "hotel_focus", false)},
      {"open_navigation_2", OpenNavigation(2, "hotel_focus2", true)},
      {"click_hotel_2",
       [] {
         // The press goes through OnClickBtnChoose, so a claim, download or unlock button showing
         // in that row takes the tap before the hotel is changed.
         if (NaviItem* row = HotelRow(2)) Press(row->btnChoose.get());
       }},
      {"claim_coin_hotel",
       [] {
         NaviItem* row = HotelRow(1);
         engine::Button* claim = row ? row->btnClaim.get() : nullptr;
         // When the reward is still counting down the button is hidden and nothing is claimed, but
         // the tutorial moves on all the same.
         if (claim && claim->gameObject()->activeInHierarchy()) Press(claim);
       }},
      {"close_navigation",
       [] {
         if (NaviController* navi = NaviController::Instance.get()) navi->OnClickBtnClose();
       }},
  };
  return actions;
}

}  // namespace
}  // namespace tutorial_map_actions

// An unknown name gives an empty function, which OnBeginStep tests before calling; a step without
// an action takes this path too.
std::function<void()> TutorialMapManager::GetActionStep(const std::string& actionName) {
  const auto& actions = tutorial_map_actions::Actions();
  auto found = actions.find(actionName);
  return found == actions.end() ? nullptr : found->second;
}
