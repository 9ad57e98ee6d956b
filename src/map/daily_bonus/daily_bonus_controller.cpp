/*
 * Builds the daily-bonus cells, marks today's and pays its reward once. Init asks
 * DailyBonusManager for the day and fills the cells from the table; a click on today's cell or
 * outside leads to OnClaim, which opens the doubling offer or goes straight to Grant. The offer's
 * two answers also end in Grant, where `granted_` lets only the first call through. Grant hands
 * the reward to the box, stores the claim and hides the popup.
 */
#include "map/daily_bonus/daily_bonus_controller.h"

#include <iterator>
#include <string>

#include "foundation/tables/table_manager.h"
#include "foundation/utils/log_manager.h"
#include "map/daily_bonus/daily_bonus_item.h"
#include "map/daily_bonus/daily_bonus_manager.h"
#include "platform/graphics/sprite_atlas.h"
#include "platform/templates/component_registry.h"
#include "platform/templates/templates.h"
#include "screens/popups/popup_manager.h"
#include "screens/popups/ui_constants.h"
#include "screens/rewards/ui_double_reward.h"
#include "screens/ui_utils/ui_utils_helpers.h"
#include "screens/ui_utils/ui_utils_reward_box.h"

ENGINE_REGISTER_COMPONENT(DailyBonusController);

namespace {

// Entry delays of the cells by row: three a line, then day 7.
constexpr float kShowDelays[] = {0, 0.16f, 0.24f, 0, 0.16f, 0.24f, 0.32f};

bool HasRewards(const DailyBonusItem* item) { return item && item->data.reward && !item->data.reward->empty(); }

}  // namespace

void DailyBonusController::OnShow() {
  UIPopup::OnShow();
  Init();
}

void DailyBonusController::Init() {
  const auto& table = TableManager::Instance()->tableDailyBonus;
  if (!table) return;
  const int today = DailyBonusManager::GetDayRewards();
  const auto atlas = engine::SpriteAtlases::Find(spriteAtlas);
  DailyBonusItem* prototype = dailyBonusItem.get();
  for (size_t i = 0; i < table->configs.size(); ++i) {
    const DailyBonusData& row = table->configs[i];
    const bool lastDay = row.id == DailyBonusManager::TOTAL_DAY_REWARD;
    DailyBonusItem* cell = nullptr;
    if (lastDay) {
      cell = dailyItem7Day.get();
    } else if (prototype) {
      engine::Object* copy = engine::Instantiate(prototype->gameObject(), dailyBonusRootItem.get());
      if (copy) {
        UIUtils::Reset(copy->transform());
        copy->SetActive(true);
        cell = copy->GetComponent<DailyBonusItem>();
      }
    }
    if (!cell) continue;
    // Day 7 never shows the claimed mark: a streak that reaches it starts again.
    cell->Init(this, row, atlas, today == row.id, lastDay, !lastDay && row.id < today);
    if (today == row.id) todayItem = cell;
    // Set before PlayShowAnim, which reads it. Index 4, the fifth row, starts after 0.16 s; rows
    // past the seventh keep the delay their cell came with.
    if (i < std::size(kShowDelays)) cell->timeDelayShow = kShowDelays[i];
    cell->PlayShowAnim();
  }
}

void DailyBonusController::OnClickBtnOutSide() { OnClaim(todayItem.get()); }

void DailyBonusController::OnClaim(DailyBonusItem* item) {
  if (granted_ || isHiding()) return;
  // An offer that has closed no longer blocks, so the claim can be made again if it ended without
  // a grant.
  if (UIDoubleReward* open = offer_.get(); open && !open->isClosed()) return;
  if (!HasRewards(item)) return Grant(item, false);  // nothing to double
  // The offer may answer after the popup or the cell is gone, so the lambdas hold Refs instead of
  // plain pointers.
  engine::Ref<DailyBonusController> self(this);
  engine::Ref<DailyBonusItem> cell(item);
  UIPopup* popup = PopupManager::Instance()->OpenPopup(UIConstants::UIDoubleReward, [self, cell](UIPopup* p) {
    auto* offer = dynamic_cast<UIDoubleReward*>(p);
    if (!offer) return;
    offer->InitData(
        [self, cell] {
          if (DailyBonusController* c = self.get()) c->ShowRewardX2(cell.get());
        },
        [self, cell] {
          if (DailyBonusController* c = self.get()) c->ShowReward(cell.get());
        },
        kClaimX2Placement);
  });
  offer_ = dynamic_cast<UIDoubleReward*>(popup);
}

void DailyBonusController::ShowReward(DailyBonusItem* item) { Grant(item, false); }

void DailyBonusController::ShowRewardX2(DailyBonusItem* item) { Grant(item, true); }

void DailyBonusController::Grant(const DailyBonusItem* item, bool doubled) {
  if (granted_) return;
  // Set before anything is paid, so a second answer or click finds the grant already made.
  granted_ = true;
  if (!HasRewards(item)) {
    // The day passes without pay, so the streak goes on tomorrow; whatever
    // follows the popup still runs when it has closed.
    const int day = item ? item->data.id : DailyBonusManager::GetDayRewards();
    LogManager::LogError("Daily bonus: no reward for day " + std::to_string(day) + " in " +
                         TableDailyBonus::TABLE_NAME + ", nothing paid");
    DailyBonusManager::SaveDailyBonusState();
    UIPopup::OnHideAnimation();
    return;
  }

  UIRewardBoxData box;
  box.onClaim = std::move(hideCallBack);
  // Emptied by hand because a move need not do it; otherwise the hide below could run the callback
  // ahead of the box's claim.
  hideCallBack = nullptr;
  box.rewards = *item->data.reward;  // a copy: the table keeps its amounts
  if (doubled) {
    box.hotelId = -2;
    // Only the box's copy is doubled: an amount of 50 becomes 100 here and stays 50 in the table.
    for (GameRewardItem& reward : box.rewards) reward.number *= 2;
  }
  AnalyticsParams analytics;
  analytics.insert_or_assign("change_type", doubled ? "DAILY_BONUS_X2" : "DAILY_BONUS");
  analytics.insert_or_assign("detail", "day" + std::to_string(item->data.id));
  analytics.insert_or_assign("location", "Map");
  UIUtils::CreatRewardBox(box, analytics);
  // With the claim stored, GetDayRewards returns -1 for the rest of the day.
  DailyBonusManager::SaveDailyBonusState();
  UIPopup::OnHideAnimation();
}
