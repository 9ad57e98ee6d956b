#pragma once

#include <vector>

#include "foundation/events/app_events.h"
#include "foundation/singleton/singleton_once.h"
#include "platform/engine/entity.h"
#include "platform/engine/object.h"
#include "platform/engine/routine.h"
#include "platform/json/record.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

class StarterPackButton;

// The controller of the "Map" scene. Minimal until the map lands: the
// scene shows the top bar over an empty map named after the current hotel,
// with the achievements button and its dot, the mail button with its
// new-mail dot, the countdown buttons of the starter pack and the
// seasonal offer, and stand-in openers of the store's popups whose own
// openers come with the map screen and the level.
class MapController : public SingletonOnce<MapController> {
 public:
  engine::Ref<engine::Text> txtHotelName;  // stands in for the map background
  engine::Ref<engine::Button> btnAchievement;
  engine::Ref<engine::Object> notiAchievement;  // the dot: some achievement step can be claimed
  engine::Ref<engine::Button> btnEmail;
  engine::Ref<engine::Object> emailRedDot;  // shown while there is new mail
  engine::Ref<StarterPackButton> starterPackButton;
  engine::Ref<engine::Button> btnEasterDay;
  engine::Ref<engine::Text> txtEasterDayTimer;
  // Stand-in openers: shown where the countdown buttons are while those hide.
  engine::Ref<engine::Button> btnStarterPackStandIn;
  engine::Ref<engine::Button> btnEasterDayStandIn;
  engine::Ref<engine::Button> btnBuyHeartStandIn;
  std::vector<engine::Ref<engine::Button>> btnBuyBoostStandIns;  // by booster type

  JSON_FIELDS_BEGIN(MapController)
  JSON_FIELD(txtHotelName)
  JSON_FIELD(btnAchievement)
  JSON_FIELD(notiAchievement)
  JSON_FIELD(btnEmail)
  JSON_FIELD(emailRedDot)
  JSON_FIELD(starterPackButton)
  JSON_FIELD(btnEasterDay)
  JSON_FIELD(txtEasterDayTimer)
  JSON_FIELD(btnStarterPackStandIn)
  JSON_FIELD(btnEasterDayStandIn)
  JSON_FIELD(btnBuyHeartStandIn)
  JSON_FIELD(btnBuyBoostStandIns)
  JSON_FIELDS_END

  void OnClickBtnAchievement();
  // The dot shows exactly while some achievement step is complete.
  void CheckShowIconNoti();
  // The mailbox, or the no-internet notice when offline.
  void OnClickBtnEmail();
  void UpdateEmailRedDot();
  void UpdateEmailRedDotEvent(const EmailUpdateEvent& e);

  // The starter-pack button follows the current hotel's running offer,
  // redrawn every second until it runs out.
  void UpdateStarterPackButton();
  // The seasonal-offer button follows its offer, redrawn every second.
  void UpdateEasterDayButton();
  // Without the internet the no-internet notice; else the seasonal offer.
  void OnClickBtnEasterDay();

  // The stand-in openers.
  void OnClickStarterPackStandIn();
  void OnClickBuyHeartStandIn();
  void OnClickBuyBoostStandIn(int type);

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void StarterPackTick(int hotelId);
  void EasterDayTick();
  void StopTicker(engine::RoutineHandle& ticker);
  void ShowStarterPack(bool shown);
  void ShowEasterDay(bool shown);

  engine::RoutineHandle starterPackTicker;
  engine::RoutineHandle easterDayTicker;
};
