#pragma once

#include <memory>
#include <vector>

#include "foundation/events/app_events.h"
#include "map/upgrade/upgrade_args.h"
#include "map/upgrade/upgrade_data.h"
#include "map/upgrade/upgrade_rules.h"
#include "platform/core/date_time.h"
#include "platform/engine/entity.h"
#include "platform/engine/object.h"
#include "platform/engine/routine.h"
#include "platform/engine/run_static.h"
#include "platform/graphics/sprite_atlas.h"
#include "platform/json/record.h"
#include "platform/ui/scroll_rect.h"
#include "screens/popups/ui_popup.h"

class UpgradeItem;
class UpgradeDetailController;

// The upgrade popup ("Prefabs/UI/Upgrade/UIUpgrade", argument UpgradeArgs):
// the listed items of one hotel with their states, the recommended one, the
// selected item in the detail pane, and every second of real time the claim
// popup for deliveries that have become claimable.
class UpgradeController : public UIPopup {
 public:
  engine::Ref<engine::ScrollRect> scrollRect;
  engine::Ref<engine::Object> upgradeItem;  // entry template (inactive)
  engine::Ref<UpgradeDetailController> upgradeDetail;

  JSON_FIELDS_BEGIN(UpgradeController)
  JSON_BASE(UIPopup)
  JSON_FIELD(scrollRect)
  JSON_FIELD(upgradeItem)
  JSON_FIELD(upgradeDetail)
  JSON_FIELDS_END

  UpgradeArgs upgradeArgs;
  std::vector<engine::Ref<UpgradeItem>> upgradeItems;  // list order
  std::vector<UpgradeData> listNotClaimDatas;          // the last claim check's result
  std::vector<int> listUniqueIds;
  bool claimPopupOpening = false;   // a claim popup opened here is still running
  bool dontShowClaimPopup = false;  // nothing sets it
  engine::RoutineHandle claimCheck;

  // The live popup, else nothing.
  static UpgradeController* Instance() { return instance.get().get(); }

  // Builds the list from the argument record (when shown).
  void Init();
  // Deselects the other entries and shows `item` in the detail pane.
  void OnSelectItem(UpgradeItem* item);
  // After a purchase: the entry and the badge again.
  void OnUpgradeSuccess(UpgradeItem* item);
  // The entry's rows and state from its stored level, then selects it.
  void UpdateUiState(UpgradeItem* item);
  Upgrade_State GetUpgradeStateEnum(const UpgradeData& currentData, const UpgradeData& nextData) const;
  // The current hotel's upgrade atlas, or nothing.
  std::shared_ptr<const engine::SpriteAtlas> GetAtlas() const;
  static engine::DateTime DateTimeNow();
  // The recommended row: unlocked, above its item's stored level, the
  // lowest non-zero rank, the first in file order among equals.
  std::optional<UpgradeData> FindRecommendData() const;
  void UpdateRecommendItem();
  void CheckNeedClaimItems();
  // For the map tutorial: scrolls to and selects the entry of `itemId`;
  // presses the detail pane's active upgrade button, or its free speed-up.
  void AutoSelectItem(int itemId);
  void DoUpgradeItem();
  void DoSpeedUp();
  // Closes as the close button does, whatever the template has.
  void PressClose() { OnClickBtnClose(); }
  void OnUpgradeUpdateUiEvent(const UpgradeUpdateUiEvent& e);

  void OnShow() override;
  void OnClickBtnOutSide() override;
  void OnClickBtnClose() override;

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  UpgradeItem* CreateEntry(const UpgradeData& firstRow, std::optional<int> recommendedId);
  // The entry's rows at the item's stored level, and its state.
  void TakeStoredLevel(UpgradeItem& item);

  static inline engine::RunStatic<engine::Ref<UpgradeController>> instance;
};
