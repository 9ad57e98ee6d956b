/*
 * Builds the scrolling hotel list from the map table and supplies its rows on request. OnShow
 * stretches the popup over its parent and calls Init, which copies the table and registers the row
 * callback. GetNaviItem and AddFocusComponent work on rows the list is already showing.
 */
#include "map/navi/navi_controller.h"

#include "foundation/hotels/hotel_data_manager.h"
#include "map/navi/navi_item.h"
#include "map/tutorial/tutorial_get_position.h"
#include "platform/engine/object.h"
#include "platform/templates/component_registry.h"
#include "platform/ui/rect_transform.h"

ENGINE_REGISTER_COMPONENT(NaviController);

void NaviController::Awake() {
  UIPopup::Awake();
  // An earlier list that still exists keeps Instance.
  if (!Instance) Instance = this;
}

void NaviController::OnShow() {
  UIPopup::OnShow();
  if (auto* rect = dynamic_cast<engine::RectTransform*>(transform())) {
    rect->set_anchorMin({0, 0});
    rect->set_anchorMax({1, 1});
    rect->set_pivot({0.5f, 0.5f});
    rect->set_anchoredPosition({0, 0});
    rect->set_sizeDelta({0, 0});
  }
  Init();
}

void NaviController::Init() {
  const auto& rows = HotelDataManager::GetListMapData();
  listMapData = rows ? *rows : std::vector<MapData>{};
  totalHotel = static_cast<int>(listMapData.size());
  engine::RecyclingList* list = scrollView.get();
  if (!list) return;
  // The three extra entries are two spacers and the coming-soon row. With 5 hotels there are 8
  // entries: 0 and 7 are spacers, 1 to 5 hotels, 6 coming soon.
  list->InitListView(totalHotel + 3, [self = engine::Ref<NaviController>(this)](engine::RecyclingList& l, int idx) {
    NaviController* popup = self.get();
    return popup ? popup->OnGetItemByIndex(l, idx) : nullptr;
  });
}

engine::Object* NaviController::OnGetItemByIndex(engine::RecyclingList& list, int idx) {
  if (idx < 0 || idx > totalHotel + 2) return nullptr;
  if (idx == 0 || idx == totalHotel + 2) return list.NewListItem(kPadding);
  if (idx == totalHotel + 1) return list.NewListItem(kComingSoon);
  engine::Object* row = list.NewListItem(kHotelRow);
  // The leading spacer shifts the rows by one, so list index 1 is listMapData[0].
  if (NaviItem* item = row ? row->GetComponent<NaviItem>() : nullptr) item->Init(listMapData[idx - 1], this);
  return row;
}

NaviItem* NaviController::GetNaviItem(int idx) const {
  engine::RecyclingList* list = scrollView.get();
  engine::Object* row = list ? list->GetShownItemByIndex(idx) : nullptr;
  return row ? row->GetComponent<NaviItem>() : nullptr;
}

void NaviController::AddFocusComponent(int idx, const std::string& objectName) {
  NaviItem* row = GetNaviItem(idx);
  engine::Object* anchor = row ? row->focusTut.get() : nullptr;
  if (!anchor) return;
  // The anchor may carry the component from an earlier call; it is then renamed, not added twice.
  auto* position = anchor->GetComponent<TutorialGetPosition>();
  if (!position) position = anchor->AddComponent<TutorialGetPosition>();
  position->objectName = objectName;
}

void NaviController::OnHide() { UIPopup::OnClickBtnClose(); }
