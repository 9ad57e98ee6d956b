// The chain of automatic popups of the map scene, step by step in run order.

#include <string>

#include "foundation/data/data_manager.h"
#include "foundation/hotels/hotel_data_manager.h"
#include "foundation/tables/table_manager.h"
#include "foundation/utils/game_utils_hotels.h"
#include "level/game_play_manager.h"
#include "map/daily_bonus/daily_bonus_manager.h"
#include "map/map_controller.h"
#include "map/navi/ui_completed_hotel.h"
#include "map/tutorial/tutorial_map_manager.h"
#include "map/ui_map.h"
#include "map/upgrade/upgrade_claim_controller.h"
#include "map/upgrade/upgrade_manager.h"
#include "platform/core/log.h"
#include "screens/localization/i18n_extension.h"
#include "screens/popups/popup_manager.h"
#include "screens/popups/ui_constants.h"
#include "screens/rating/ui_support.h"
#include "screens/ui_utils/ui_utils_reward_box.h"
#include "store/starter_pack/starter_pack_manager.h"

using GamePlay::GamePlayManager;

namespace {

// The last link of a chain gets a null action as its rest, and calling an empty std::function
// would throw, so it is skipped here.
void Run(const MapController::Action& action) {
  if (action) action();
}

int CurrentHotel() { return GamePlayManager::currentHotel.get(); }

// Opens `path` with the rest of the chain as its hide callback; when it
// cannot open, the chain goes on at once. True when it opened.
bool OpenWithRest(const std::string& path, const MapController::Action& next,
                  const std::function<void(UIPopup*)>& onLoaded = nullptr) {
  if (PopupManager::Instance()->OpenPopup(path, onLoaded, {}, nullptr, next)) return true;
  Run(next);
  return false;
}

}  // namespace

// Building a step tests nothing. The body checks its condition only when the returned action is
// called, so a later step sees whatever an earlier popup has changed.
MapController::Action MapController::Step(void (MapController::*body)(const Action& next), Action next) {
  return [self = engine::Ref<MapController>(this), body, next = std::move(next)] {
    if (MapController* map = self.get()) (map->*body)(next);
  };
}

void MapController::CanAutoPopupList() {
  // Built from last to first, since each step needs its successor. The run order is therefore
  // daily bonus, starter pack, completed hotel, new-hotel reward, tutorial, rating, upgrade claim,
  // upgrade suggestion, level goal.
  Action chain = CanAutoPopLevelGoal(nullptr);
  chain = CanAutoUpgradeByWinLose(std::move(chain));
  chain = CanAutoPopUpgradeClaim(std::move(chain));
  chain = CanAutoPopRate(std::move(chain));
  chain = CanAutoPopTutorial(std::move(chain));
  chain = CanAutoPopupRewardNewHotel(std::move(chain));
  chain = CanAutoPopupCompletedHotel(std::move(chain));
  chain = CanAutoPopupStarterPack(std::move(chain));
  chain = CanAutoPopDailyBonus(std::move(chain));
  chain();
}

MapController::Action MapController::CanAutoPopDailyBonus(Action next) {
  return Step(&MapController::DailyBonus, std::move(next));
}
MapController::Action MapController::CanAutoPopupStarterPack(Action next) {
  return Step(&MapController::StarterPack, std::move(next));
}
MapController::Action MapController::CanAutoPopupCompletedHotel(Action next) {
  return Step(&MapController::CompletedHotel, std::move(next));
}
MapController::Action MapController::CanAutoPopupRewardNewHotel(Action next) {
  return Step(&MapController::RewardNewHotel, std::move(next));
}
MapController::Action MapController::CanAutoPopTutorial(Action next) {
  return Step(&MapController::Tutorial, std::move(next));
}
MapController::Action MapController::CanAutoPopRate(Action next) { return Step(&MapController::Rate, std::move(next)); }
MapController::Action MapController::CanAutoPopUpgradeClaim(Action next) {
  return Step(&MapController::UpgradeClaim, std::move(next));
}
MapController::Action MapController::CanAutoUpgradeByWinLose(Action next) {
  return Step(&MapController::UpgradeByWinLose, std::move(next));
}
MapController::Action MapController::CanAutoPopLevelGoal(Action next) {
  return Step(&MapController::LevelGoal, std::move(next));
}

void MapController::DailyBonus(const Action& next) {
  // A day value of -1 skips the popup.
  if (DailyBonusManager::GetDayRewards() == -1) return Run(next);
  OpenWithRest(UIConstants::UIDailyBonus, next);
}

void MapController::StarterPack(const Action& next) { StarterPackManager::RunAutoPopupStep(CurrentHotel(), next); }

void MapController::CompletedHotel(const Action& next) {
  const int hotel = CurrentHotel();
  std::optional<MapData> row = HotelDataManager::GetMapDataById(hotel);
  std::shared_ptr<DataHotel> data = DataManager::Get()->GetDataHotel(hotel);
  // The step passes on when the table has no row for the hotel, the level is below the row's
  // total, or the popup was already shown. With a total_level of 40, level 39 passes on and level
  // 40 goes ahead.
  if (!row || data->Level() < row->total_level || data->GetInt("sh_completed") != 0) return Run(next);
  std::optional<MapData> nextRow = HotelDataManager::FindNextMapData(hotel);
  // A next row that names this same hotel also counts as having no further hotel.
  const bool last = !nextRow || nextRow->hotel_id == hotel;
  // nextRow is dereferenced only in the second branch, where last being false guarantees that it
  // holds a row. The callback captures copies of the row and the next id, so it does not depend on
  // this function's locals.
  const bool shown = last ? OpenWithRest(UIConstants::UIComingSoon, next)
                          : OpenWithRest(UIConstants::UICompletedHotel, next,
                                         [row = *row, nextId = nextRow->hotel_id](UIPopup* popup) {
                                           if (auto* done = dynamic_cast<UICompletedHotel*>(popup))
                                             done->Init(row, nextId, nullptr);
                                         });
  // Saved only after a popup has opened, so a failed open leaves the hotel eligible for the next
  // run of the chain.
  if (shown) data->SetInt("sh_completed", 1);
}

void MapController::RewardNewHotel(const Action& next) {
  const int hotel = CurrentHotel();
  std::shared_ptr<DataHotel> data = DataManager::Get()->GetDataHotel(hotel);
  // Hotel 1 is passed over, and reward_unlock limits the other hotels to one box each.
  if (hotel == 1 || data->GetInt("reward_unlock") != 0) return Run(next);
  std::optional<MapData> row = HotelDataManager::GetMapDataById(hotel);
  engine::Log::Error("hotelId : " + std::to_string(hotel));
  engine::Log::Error(std::string("mapdata : ") + (row ? "found" : "missing"));
  if (!row) return Run(next);
  UIRewardBoxData box;
  // A row without rewards gives an empty list here; it does not skip the step.
  box.rewards = row->rewards.value_or(std::vector<GameRewardItem>{});
  box.hotelId = -1;
  I18nParams params;
  params["HOTEL_NAME"] = GameUtils::GetHotelName(hotel);
  box.headerText1 = I18nExtension::GetTextI18n("reward_hotel_title", params);
  // The rest of this run is dropped: claiming the box runs the whole chain again.
  box.onClaim = [self = engine::Ref<MapController>(this)] {
    if (MapController* map = self.get()) map->CanAutoPopupList();
  };
  AnalyticsParams analytics;
  analytics.insert_or_assign("change_type", "NEW_HOTEL_REWARD");
  analytics.insert_or_assign("detail", hotel);
  analytics.insert_or_assign("location", "Map");
  // If the box cannot be made, the chain continues and reward_unlock stays unset, so a later run
  // tries again.
  if (!UIUtils::CreatRewardBox(box, analytics)) return Run(next);
  // The chain that claiming starts comes through this step again. The flag makes it pass on;
  // without it each claim would bring up another box.
  data->SetInt("reward_unlock", 1);
}

void MapController::Tutorial(const Action& next) {
  TutorialMapManager* tutorials = TutorialMapManager::Instance();
  // No level is on offer at the map location, so -1 takes the place of the level id.
  if (!tutorials || !tutorials->IsTutorialTrigger(TUTORIAL_LOCATION::MAP, -1, CurrentHotel())) return Run(next);
  // The rest of this run is dropped: the tutorial runs the chain again when it asks to.
  tutorials->StartTutorial(nullptr);
}

void MapController::Rate(const Action& next) {
  if (UISupport::CanAutoShowRateReward()) {
    // The rating popup opens when the reward popup hides. If the reward popup cannot open,
    // OpenWithRest runs the lambda at once and the rating popup is tried directly. Neither rating
    // counter is touched on this path.
    OpenWithRest(UIConstants::UIRewardRate, [next] { OpenWithRest(UIConstants::UIRate, next); });
    return;
  }
  if (!UISupport::CanShowRate()) return Run(next);
  UISupport::CountShowRate();
  // The play count is reset only when the popup really opened; otherwise it carries over to the
  // next try.
  if (OpenWithRest(UIConstants::UIRate, next)) UISupport::ResetCountPlayRate();
}

void MapController::UpgradeClaim(const Action& next) {
  // The claim popup goes on with the chain itself when it has finished.
  UpgradeClaimController::ShowDeliveredThen(CurrentHotel(), next);
}

void MapController::UpgradeByWinLose(const Action& next) {
  if (!UpgradeManager::CanAutoShowUpgrade() || isShowUpgrade) return Run(next);
  // Set before the screen opens, so a chain started again in the same visit, as claiming the
  // new-hotel reward does, does not suggest the upgrade twice.
  isShowUpgrade = true;
  UIMap* map = uiMap.get();
  if (!map) return Run(next);
  map->OnClickBtnUpgrade(next);
}

void MapController::LevelGoal(const Action& next) {
  // Only a return from a won level offers the next one; after other outcomes the step passes on.
  if (GamePlayManager::previousState.get() != GamePlay::GamePreviousState::Win) return Run(next);
  // The win is used up here, so running the chain again does not reopen the level goal. The rest
  // is not run on this path; in the full chain this is the last step and its rest is null.
  GamePlayManager::previousState = GamePlay::GamePreviousState::None;
  if (UIMap* map = uiMap.get()) map->OnClickBtnPlay(nullptr);
}
