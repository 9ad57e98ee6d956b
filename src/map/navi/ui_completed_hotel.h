#pragma once

#include <functional>

#include "foundation/tables/table_map.h"
#include "platform/engine/entity.h"
#include "platform/engine/object.h"
#include "platform/json/record.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "screens/popups/ui_popup.h"

// The hotel-completed popup ("Prefabs/UI/Map/UICompletedHotel"): names the
// next hotel, starts the hotel-completion tutorial until it has once run,
// and leads to the hotel list. Leaving it ends the run of automatic popups
// that opened it.
class UICompletedHotel : public UIPopup {
 public:
  static inline engine::Ref<UICompletedHotel> Instance;  // the newest one

  engine::Ref<engine::Button> btnLetGo;
  engine::Ref<engine::Text> txtContent;
  engine::Ref<engine::Object> rewardItem;  // not used
  engine::Ref<engine::Object> rewardRoot;  // not used

  JSON_FIELDS_BEGIN(UICompletedHotel)
  JSON_BASE(UIPopup)
  JSON_FIELD(btnLetGo)
  JSON_FIELD(txtContent)
  JSON_FIELD(rewardItem)
  JSON_FIELD(rewardRoot)
  JSON_FIELDS_END

  static constexpr const char* kTutorialKey = "mcomplete_hotel";

  std::function<void()> claimRewardAction;
  bool isInit = false;
  MapData currentHotelData;

  // Fills the popup once; later calls are ignored.
  void Init(const MapData& hotel, int nextHotelId, std::function<void()> claimAction);
  void OnClickBtnLetGo();
  void OnHide();
  void OnClickBtnClose() override { OnHide(); }
  void InitEvents() override;

 protected:
  void Awake() override;
};
