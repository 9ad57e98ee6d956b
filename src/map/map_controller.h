#pragma once

#include "foundation/events/app_events.h"
#include "foundation/singleton/singleton_once.h"
#include "platform/engine/entity.h"
#include "platform/engine/object.h"
#include "platform/json/record.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

// The controller of the "Map" scene. Minimal until the map lands: the
// scene shows the top bar over an empty map named after the current hotel,
// with the achievements button and its dot, and the mail button with its
// new-mail dot; at its start the rating prompt comes when its counters say so.
class MapController : public SingletonOnce<MapController> {
 public:
  engine::Ref<engine::Text> txtHotelName;  // stands in for the map background
  engine::Ref<engine::Button> btnAchievement;
  engine::Ref<engine::Object> notiAchievement;  // the dot: some achievement step can be claimed
  engine::Ref<engine::Button> btnEmail;
  engine::Ref<engine::Object> emailRedDot;  // shown while there is new mail

  JSON_FIELDS_BEGIN(MapController)
  JSON_FIELD(txtHotelName)
  JSON_FIELD(btnAchievement)
  JSON_FIELD(notiAchievement)
  JSON_FIELD(btnEmail)
  JSON_FIELD(emailRedDot)
  JSON_FIELDS_END

  void OnClickBtnAchievement();
  // The dot shows exactly while some achievement step is complete.
  void CheckShowIconNoti();
  // The mailbox, or the no-internet notice when offline.
  void OnClickBtnEmail();
  void UpdateEmailRedDot();
  void UpdateEmailRedDotEvent(const EmailUpdateEvent& e);

 protected:
  void Start() override;
  void OnDestroy() override;
};
