#pragma once

#include "foundation/tables/table_achievement.h"
#include "platform/engine/entity.h"
#include "platform/json/record.h"
#include "platform/ui/recycling_list.h"
#include "screens/popups/ui_popup.h"

// The achievement list popup ("Prefabs/UI/Map/UIAchievement"), opened from
// the map. It shows the rows in the order of the last sort and keeps that
// order while open; closing it sorts again.
class AchievementController : public UIPopup {
 public:
  engine::Ref<engine::RecyclingList> scrollView;

  JSON_FIELDS_BEGIN(AchievementController)
  JSON_BASE(UIPopup)
  JSON_FIELD(scrollView)
  JSON_FIELDS_END

  TableAchievement::Rows listAchievementData;  // the list shown

  static inline const char* kRowTemplate = "achievement_item";

  void InitUI();
  // The row of entry `idx`, or nothing outside the list.
  engine::Object* OnGetItemByIndex(engine::RecyclingList& list, int idx);
  // The top bar shows coins and gems above the popup until it closes.
  void OnShow() override;
  void OnClickBtnOutSide() override;
  void OnClickBtnClose() override;

 protected:
  void OnEnable() override;
  void OnDestroy() override;
};
