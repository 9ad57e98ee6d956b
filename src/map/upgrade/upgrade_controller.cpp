/*
 * Fills the upgrade popup with one entry per visible item, keeps the entries in step with the
 * stored levels and opens the claim popup when deliveries fall due. Init sets this up from the
 * argument record: it finds the recommended row, creates the entries, selects one and starts the
 * claim check. Later changes come in through OnUpgradeSuccess after a purchase or through an
 * UpgradeUpdateUiEvent; both pass through UpdateUiState, which reads the model's level again
 * before it draws.
 */
#include "map/upgrade/upgrade_controller.h"

#include <algorithm>
#include <set>

#include "foundation/data/data_manager.h"
#include "foundation/events/event_manager.h"
#include "foundation/utils/behaviour_extensions.h"
#include "map/upgrade/upgrade_claim_controller.h"
#include "map/upgrade/upgrade_detail_controller.h"
#include "map/upgrade/upgrade_item.h"
#include "map/upgrade/upgrade_utils.h"
#include "platform/engine/clock.h"
#include "platform/templates/component_registry.h"
#include "platform/templates/templates.h"
#include "screens/popups/popup_manager.h"
#include "screens/popups/ui_constants.h"
#include "screens/resources/resource_manager.h"
#include "screens/top_bar/top_bar_manager.h"
#include "screens/ui_utils/ui_utils_helpers.h"
#include "store/ads/all_ads_manager.h"

ENGINE_REGISTER_COMPONENT(UpgradeController);

namespace {

std::shared_ptr<UpgradeModel> ModelOf(int hotelId, int id) {
  return DataManager::Get()->GetDataHotel(hotelId)->upgrade.GetModel(id);
}

// Presses the button only while it is shown and passes on what Click answers, so a caller can try
// one button after another.
bool ClickIfActive(const engine::Ref<engine::Button>& button) {
  engine::Button* b = button.get();
  return b && b->gameObject()->activeInHierarchy() && b->Click();
}

}  // namespace

void UpgradeController::Awake() {
  UIPopup::Awake();
  // The first popup alive keeps the slot; another one created meanwhile does not replace it.
  if (!instance.get()) instance = engine::Ref<UpgradeController>(this);
}

void UpgradeController::Start() {
  UIPopup::Start();
  EventManager::Subscribe(this, &UpgradeController::OnUpgradeUpdateUiEvent);
}

void UpgradeController::OnDestroy() {
  UIPopup::OnDestroy();
  EventManager::Unsubscribe(this, &UpgradeController::OnUpgradeUpdateUiEvent);
  // Hangs on destruction and not on a button, so it follows every way of closing the popup.
  ExternalModules::AllAdsManager::Instance()->ShowInterstitial("Upgrade");
}

void UpgradeController::OnShow() {
  UIPopup::OnShow();
  Init();
}

void UpgradeController::Init() {
  if (engine::Object* entry = upgradeItem.get()) entry->SetActive(false);
  // Without a record of this type the arguments already held stay in use.
  if (const UpgradeArgs* given = ArgsAs<UpgradeArgs>()) upgradeArgs = *given;
  TopBarManager::Instance()->ShowTopBarCoinGem(true, upgradeArgs.mapId);
  // Without a configuration there is neither a list nor a claim check.
  if (!upgradeArgs.data) return;
  const std::optional<UpgradeData> recommended = FindRecommendData();
  const std::optional<int> recommendedId = recommended ? std::optional<int>(recommended->id) : std::nullopt;
  UpgradeItem* badged = nullptr;
  for (const UpgradeData& row : upgradeArgs.data->data) {
    // An item has one row per level, so its first visible row fixes its place in the list and the
    // others are skipped. The ids outlive this call, which keeps another Init from adding the same
    // entry twice.
    if (row.hide == 1 || std::find(listUniqueIds.begin(), listUniqueIds.end(), row.id) != listUniqueIds.end()) continue;
    listUniqueIds.push_back(row.id);
    UpgradeItem* entry = CreateEntry(row, recommendedId);
    if (entry && recommendedId == row.id) badged = entry;
  }
  UpgradeItem* first = badged;
  if (!first && !upgradeItems.empty()) first = upgradeItems.front().get();
  if (first) {
    first->OnSelect();
    if (badged)
      UIUtils::ScrollRectFocusTo(scrollRect.get(), badged->gameObject());
    else if (engine::ScrollRect* list = scrollRect.get())
      list->set_verticalNormalizedPosition(1);
  }
  engine::Ref<UpgradeController> self(this);
  // A check left from an earlier Init is stopped first, so that two never run side by side.
  if (claimCheck) StopCoroutine(claimCheck);
  claimCheck = BehaviourExtensions::InvokeRepeatingSafe(
      this,
      [self] {
        if (UpgradeController* popup = self.get()) popup->CheckNeedClaimItems();
      },
      0, 1);
}

// Clones the template into the scroll content and fills the copy. SetRows has to come before the
// state, which is worked out from the entry's current and next rows, and UpdateUi comes last
// because it draws the result. Returns null when the template, the content or the copy's
// UpgradeItem is missing.
UpgradeItem* UpgradeController::CreateEntry(const UpgradeData& firstRow, std::optional<int> recommendedId) {
  engine::Object* entryTemplate = upgradeItem.get();
  engine::Object* content = scrollRect ? scrollRect->content.get() : nullptr;
  if (!entryTemplate || !content) return nullptr;
  engine::Object* copy = engine::Instantiate(entryTemplate, content);
  UpgradeItem* entry = copy ? copy->GetComponent<UpgradeItem>() : nullptr;
  if (!entry) return nullptr;
  UIUtils::Reset(copy->transform());
  copy->SetActive(true);
  std::vector<UpgradeData> rows;
  for (const UpgradeData& row : upgradeArgs.data->data)
    if (row.id == firstRow.id) rows.push_back(row);
  entry->SetRows(std::move(rows), ModelOf(upgradeArgs.mapId, firstRow.id)->level);
  entry->controller = engine::Ref<UpgradeController>(this);
  entry->state = GetUpgradeStateEnum(entry->currentData, entry->nextData);
  entry->SetRecommend(recommendedId == firstRow.id);
  entry->UpdateUi(upgradeArgs.mapId);
  upgradeItems.emplace_back(entry);
  return entry;
}

Upgrade_State UpgradeController::GetUpgradeStateEnum(const UpgradeData& currentData,
                                                     const UpgradeData& nextData) const {
  return UpgradeRules::GetUpgradeState(upgradeArgs.mapId, currentData, nextData);
}

std::optional<UpgradeData> UpgradeController::FindRecommendData() const {
  if (!upgradeArgs.data) return std::nullopt;
  const UpgradeData* best = nullptr;
  for (const UpgradeData& row : upgradeArgs.data->data) {
    if (row.hide == 1 || row.recommend == 0) continue;
    // With a stored level of 2 only rows of level 3 and above compete.
    if (row.level <= ModelOf(upgradeArgs.mapId, row.id)->level) continue;
    if (!UpgradeRules::IsUnlocked(upgradeArgs.mapId, row.unlockAt)) continue;
    // The comparison is strict, so with ranks 2, 1, 1 the second row wins and the third does not
    // replace it.
    if (!best || row.recommend < best->recommend) best = &row;
  }
  if (!best) return std::nullopt;
  return *best;
}

// Visits every live entry, so the badge also leaves its former holder; with nothing to recommend
// each entry is told false.
void UpgradeController::UpdateRecommendItem() {
  const std::optional<UpgradeData> recommended = FindRecommendData();
  for (const engine::Ref<UpgradeItem>& entry : upgradeItems)
    if (UpgradeItem* e = entry.get()) e->SetRecommend(recommended && recommended->id == e->currentData.id);
}

void UpgradeController::OnSelectItem(UpgradeItem* item) {
  if (!item) return;
  for (const engine::Ref<UpgradeItem>& entry : upgradeItems)
    if (UpgradeItem* e = entry.get(); e && e->currentData.id != item->currentData.id) e->OnDeSelect();
  if (UpgradeDetailController* pane = upgradeDetail.get()) pane->Init(item, this);
}

void UpgradeController::TakeStoredLevel(UpgradeItem& item) {
  // Works on a copy, so that SetRows is not handed the list the entry itself holds.
  std::vector<UpgradeData> rows = item.allUpgradeDatas;
  item.SetRows(std::move(rows), ModelOf(upgradeArgs.mapId, item.currentData.id)->level);
  item.state = GetUpgradeStateEnum(item.currentData, item.nextData);
}

// Also reached from the update event, so an announced delivery moves the selection to its entry.
void UpgradeController::UpdateUiState(UpgradeItem* item) {
  if (!item) return;
  TakeStoredLevel(*item);
  item->UpdateUi(upgradeArgs.mapId);
  item->OnSelect();
}

void UpgradeController::OnUpgradeSuccess(UpgradeItem* item) {
  // The purchase itself announced the item (UpgradeItemEvent).
  UpdateUiState(item);
  // The bought row may have been the recommended one, so the badge has to be placed anew.
  UpdateRecommendItem();
}

std::shared_ptr<const engine::SpriteAtlas> UpgradeController::GetAtlas() const {
  return GamePlay::ResourceManager::Instance()->GetCurrentUpgradeAtlas();
}

engine::DateTime UpgradeController::DateTimeNow() { return engine::DeviceClock::LocalNow(); }

void UpgradeController::CheckNeedClaimItems() {
  if (dontShowClaimPopup) return;
  listNotClaimDatas = UpgradeUtils::GetListItemsNeedClaim(upgradeArgs.mapId);
  if (listNotClaimDatas.empty() || claimPopupOpening) return;
  // Set before the popup is asked for and cleared by its finish callback. Without it the next
  // tick, a second later, could open another popup for the same deliveries.
  claimPopupOpening = true;
  std::vector<UpgradeData> list = std::move(listNotClaimDatas);
  // A moved-from vector has no specified content, so it is emptied explicitly.
  listNotClaimDatas.clear();
  engine::Ref<UpgradeController> self(this);
  auto onFinish = [self] {
    if (UpgradeController* popup = self.get()) popup->claimPopupOpening = false;
  };
  // Hotel and atlas are captured by value, so the claim popup can be filled in without reaching
  // back into this one.
  const int hotel = upgradeArgs.mapId;
  std::shared_ptr<const engine::SpriteAtlas> atlas = GetAtlas();
  PopupManager::Instance()->OpenPopup(UIConstants::UIUpgradeClaim, [list, onFinish, hotel, atlas](UIPopup* popup) {
    if (auto* claim = dynamic_cast<UpgradeClaimController*>(popup)) claim->Init(list, onFinish, hotel, atlas);
  });
}

void UpgradeController::AutoSelectItem(int itemId) {
  for (const engine::Ref<UpgradeItem>& entry : upgradeItems) {
    UpgradeItem* e = entry.get();
    if (!e || e->currentData.id != itemId) continue;
    UIUtils::ScrollRectFocusTo(scrollRect.get(), e->gameObject());
    e->OnSelect();
    return;
  }
}

// OnAvailable shows one of the three buttons at a time, so at most one press gets through whatever
// the order of the attempts.
void UpgradeController::DoUpgradeItem() {
  UpgradeDetailController* pane = upgradeDetail.get();
  if (!pane) return;
  if (ClickIfActive(pane->btnUpgrade) || ClickIfActive(pane->btnUpgradeBig)) return;
  ClickIfActive(pane->btnUpgradeFree);
}

void UpgradeController::DoSpeedUp() {
  if (UpgradeDetailController* pane = upgradeDetail.get()) ClickIfActive(pane->btnSpeedUpFree);
}

// An event for an item that is not listed, such as a hidden one, changes nothing here.
void UpgradeController::OnUpgradeUpdateUiEvent(const UpgradeUpdateUiEvent& e) {
  for (const engine::Ref<UpgradeItem>& entry : upgradeItems)
    if (UpgradeItem* item = entry.get(); item && item->currentData.id == e.id) {
      UpdateUiState(item);
      return;
    }
}

void UpgradeController::OnClickBtnOutSide() {
  if (isHiding()) return;  // one close pops the top bar once
  UIPopup::OnClickBtnOutSide();
  TopBarManager::Instance()->UpdateTopBarConfig();
}

void UpgradeController::OnClickBtnClose() {
  // Has to be asked before the base class begins the close.
  if (isHiding()) return;
  UIPopup::OnClickBtnClose();
  TopBarManager::Instance()->UpdateTopBarConfig();
}
