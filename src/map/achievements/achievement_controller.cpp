/*
 * Fills the achievement popup's list and keeps the top bar in step with the popup. Enabling it
 * takes the current list and hands the recycling list a callback that builds rows on request.
 * Showing it changes the top bar, either way of closing restores the bar's configuration, and
 * destruction sorts the achievements.
 */
#include "map/achievements/achievement_controller.h"

#include "map/achievements/achievement_item.h"
#include "map/achievements/achievement_manager.h"
#include "platform/templates/component_registry.h"
#include "screens/top_bar/top_bar_manager.h"

ENGINE_REGISTER_COMPONENT(AchievementController);

void AchievementController::OnEnable() { InitUI(); }

void AchievementController::InitUI() {
  // Taken before InitListView, because the row callback reads its entries from this member.
  listAchievementData = AchievementManager::database();
  engine::RecyclingList* list = scrollView.get();
  if (!list) return;
  const int count = listAchievementData ? static_cast<int>(listAchievementData->size()) : 0;
  // The callback holds a checked reference, so a request that comes after the popup is gone yields
  // no row.
  list->InitListView(count, [self = engine::Ref<AchievementController>(this)](engine::RecyclingList& l, int idx) {
    AchievementController* popup = self.get();
    return popup ? popup->OnGetItemByIndex(l, idx) : nullptr;
  });
}

engine::Object* AchievementController::OnGetItemByIndex(engine::RecyclingList& list, int idx) {
  if (!listAchievementData || idx < 0 || idx >= static_cast<int>(listAchievementData->size())) return nullptr;
  engine::Object* row = list.NewListItem(kRowTemplate);
  if (AchievementItem* item = row ? row->GetComponent<AchievementItem>() : nullptr)
    item->Init((*listAchievementData)[idx]);
  return row;
}

void AchievementController::OnShow() {
  UIPopup::OnShow();
  TopBarManager::Instance()->ShowTopBarCoinGem(false, -1);
}

void AchievementController::OnClickBtnOutSide() {
  // A popup already on its way out ignores further clicks, so the top bar is not updated twice.
  if (isHiding()) return;
  UIPopup::OnClickBtnOutSide();
  TopBarManager::Instance()->UpdateTopBarConfig();
}

void AchievementController::OnClickBtnClose() {
  if (isHiding()) return;  // one close pops the top bar once
  UIPopup::OnClickBtnClose();
  TopBarManager::Instance()->UpdateTopBarConfig();
}

void AchievementController::OnDestroy() {
  UIPopup::OnDestroy();
  // Sorting waits until the popup is destroyed, so rows do not change places while the player
  // looks at them.
  AchievementManager::SortListAchievement();
}
