#pragma once

#include "foundation/events/app_events.h"
#include "foundation/singleton/singleton_once.h"
#include "platform/engine/entity.h"
#include "platform/json/record.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

// The controller of the "Map" scene. Minimal until the map lands: the
// scene shows the top bar over an empty map named after the current hotel,
// and the mail button with its new-mail dot.
class MapController : public SingletonOnce<MapController> {
 public:
  engine::Ref<engine::Text> txtHotelName;  // stands in for the map background
  engine::Ref<engine::Button> btnEmail;
  engine::Ref<engine::Object> emailRedDot;  // shown while there is new mail

  JSON_FIELDS_BEGIN(MapController)
  JSON_FIELD(txtHotelName)
  JSON_FIELD(btnEmail)
  JSON_FIELD(emailRedDot)
  JSON_FIELDS_END

  // The mailbox, or the no-internet notice when offline.
  void OnClickBtnEmail();
  void UpdateEmailRedDot();
  void UpdateEmailRedDotEvent(const EmailUpdateEvent& e);

 protected:
  void Start() override;
  void OnDestroy() override;
};
