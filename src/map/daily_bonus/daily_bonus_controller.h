#pragma once

#include <string>

#include "platform/engine/entity.h"
#include "platform/engine/object.h"
#include "platform/json/record.h"
#include "screens/popups/ui_popup.h"

class DailyBonusItem;
class UIDoubleReward;

// The daily-bonus popup ("Prefabs/UI/Map/UIDailyBonus/UIDailyBonus"): the
// seven days of the table with today's highlighted. Claiming today (its
// cell, or a tap outside the cells) offers to double the reward with a
// video, then pays it through the reward box, which takes over the popup's
// hide callback: whatever was to follow the popup follows the box's claim.
class DailyBonusController : public UIPopup {
 public:
  engine::Ref<DailyBonusItem> dailyBonusItem;      // the cell copied for days 1 to 6
  engine::Ref<engine::Object> dailyBonusRootItem;  // their parent
  engine::Ref<DailyBonusItem> dailyItem7Day;       // the larger cell of day 7
  std::string spriteAtlas = "daily_bonus_atlas";   // the days' large pictures

  JSON_FIELDS_BEGIN(DailyBonusController)
  JSON_BASE(UIPopup)
  JSON_FIELD(dailyBonusItem)
  JSON_FIELD(dailyBonusRootItem)
  JSON_FIELD(dailyItem7Day)
  JSON_FIELD(spriteAtlas)
  JSON_FIELDS_END

  static inline const char* kClaimX2Placement = "ClaimX2DailyBonus";

  engine::Ref<DailyBonusItem> todayItem;  // set by Init; empty when the table has no cell for today

  using UIPopup::Init;
  void OnShow() override;
  // Builds the cells, one per table row in table order.
  void Init();
  // Offers the plain or the doubled reward of `item`; a day without a cell
  // or rewards goes to the grant at once. Once paid, or while its offer is
  // open, it does nothing.
  void OnClaim(DailyBonusItem* item);
  void OnClickBtnOutSide() override;
  // Pays the day of `item` plainly or doubled, once, stores the claim and
  // closes. Without a cell or rewards for today it pays nothing and logs.
  void ShowReward(DailyBonusItem* item);
  void ShowRewardX2(DailyBonusItem* item);

 private:
  void Grant(const DailyBonusItem* item, bool doubled);

  engine::Ref<UIDoubleReward> offer_;
  bool granted_ = false;
};
