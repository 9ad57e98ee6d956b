#pragma once

#include <string>
#include <vector>

#include "foundation/tables/table_map.h"
#include "platform/engine/entity.h"
#include "platform/json/record.h"
#include "platform/ui/recycling_list.h"
#include "screens/popups/ui_popup.h"

class NaviItem;

// The hotel list ("Prefabs/UI/Map/UINavi"): a spacer, one row per hotel of
// the map table, the coming-soon row and a spacer, rebuilt on every show.
class NaviController : public UIPopup {
 public:
  // The list while one exists.
  static inline engine::Ref<NaviController> Instance;

  engine::Ref<engine::RecyclingList> scrollView;

  JSON_FIELDS_BEGIN(NaviController)
  JSON_BASE(UIPopup)
  JSON_FIELD(scrollView)
  JSON_FIELDS_END

  static constexpr const char* kPadding = "navi_padding";
  static constexpr const char* kComingSoon = "coming_soon";
  static constexpr const char* kHotelRow = "navi_item";

  std::vector<MapData> listMapData;
  int totalHotel = 1;

  void OnShow() override;
  void Init();
  engine::Object* OnGetItemByIndex(engine::RecyclingList& list, int idx);
  // The hotel row shown at list index `idx`, or nothing.
  NaviItem* GetNaviItem(int idx) const;
  // For the map tutorials: the hotel row shown at list index `idx` becomes
  // the focus anchor `objectName`.
  void AddFocusComponent(int idx, const std::string& objectName);
  void OnHide();
  void ShowTopBar(int hotelId) {}
  void HideTopBar() {}

 protected:
  void Awake() override;
};
