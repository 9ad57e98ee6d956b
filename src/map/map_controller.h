#pragma once

#include "foundation/singleton/singleton_once.h"
#include "platform/engine/entity.h"
#include "platform/engine/object.h"
#include "platform/engine/routine.h"
#include "platform/json/record.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

// The controller of the "Map" scene. Minimal until the map lands: the
// scene shows the top bar over an empty map named after the current hotel,
// with the achievements button and its dot, and opens the daily bonus when
// it is due.
class MapController : public SingletonOnce<MapController> {
 public:
  engine::Ref<engine::Text> txtHotelName;  // stands in for the map background
  engine::Ref<engine::Button> btnAchievement;
  engine::Ref<engine::Object> notiAchievement;  // the dot: some achievement step can be claimed

  JSON_FIELDS_BEGIN(MapController)
  JSON_FIELD(txtHotelName)
  JSON_FIELD(btnAchievement)
  JSON_FIELD(notiAchievement)
  JSON_FIELDS_END

  void OnClickBtnAchievement();
  // The dot shows exactly while some achievement step is complete.
  void CheckShowIconNoti();

 protected:
  void Start() override;

 private:
  // 0.2 s after the first frame, the popups the map opens by itself.
  engine::Routine AutoPopups();
};
