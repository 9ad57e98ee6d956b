/*
 * Starts the attribution service from the one surviving instance and sends it events by token. The
 * tracking methods are static, build a fresh event for each call and do not check whether the
 * service was started. Analytics events arrive by name and are translated to tokens through the
 * event-tracking table before they take the same path as direct ones.
 */
#include "online/analytics/adjust_controller.h"

#include "build/build_settings.h"
#include "foundation/tables/table_manager.h"
#include "platform/core/log.h"
#include "platform/services/services.h"
#include "platform/templates/component_registry.h"

ENGINE_REGISTER_COMPONENT(AdjustController);

// These strings are built during static initialization, whose order across source files C++ leaves
// open, so static initializers elsewhere must not read them.
const std::string AdjustController::EVENT_NAME_Admob_ShowInterstitial =
    build_settings::kAttributionEventAdmobInterstitial;
const std::string AdjustController::EVENT_NAME_Admob_ShowRewardedVideo = build_settings::kAttributionEventAdmobRewarded;
const std::string AdjustController::EVENT_NAME_Admob_ShowRewardedVideo_Rewarded =
    build_settings::kAttributionEventAdmobRewardedDone;
const std::string AdjustController::EVENT_NAME_BUY_IAP = build_settings::kAttributionEventBuyIap;
const std::string AdjustController::EVENT_NAME_IR_ShowInterstitial =
    build_settings::kAttributionEventMediationInterstitial;
const std::string AdjustController::EVENT_NAME_IRS_ShowRewardedVideo =
    build_settings::kAttributionEventMediationRewarded;
const std::string AdjustController::EVENT_NAME_IRS_ShowRewardedVideo_Rewarded =
    build_settings::kAttributionEventMediationRewardedDone;

void AdjustController::Awake() {
  // The base class runs first because the test below relies on `instance` having been settled.
  SingletonPersistent<AdjustController>::Awake();
  if (instance.get() != this) return;  // a second copy goes away without starting anything
  services::Attribution()->Start(
      {build_settings::kAttributionAppToken, services::AttributionEnvironment::Production, "info"});
}

void AdjustController::TrackEvent(const std::string& eventToken) {
  services::AttributionEvent event;
  event.token = eventToken;
  services::Attribution()->TrackEvent(event);
}

void AdjustController::TrackRevenue(const std::string& eventToken, double revenue, const std::string& currency,
                                    const std::string& productId) {
  services::AttributionEvent event;
  event.token = eventToken;
  // The amount is passed on as given, without a range check or conversion, so it must already be
  // in `currency`.
  event.revenue = revenue;
  event.currency = currency;
  event.callbackParameters = {{"product_id", productId}};
  event.partnerParameters = {{"product_id", productId}};
  services::Attribution()->TrackEvent(event);
}

void AdjustController::TrackingAutoEvent(const std::string& firebaseEvent, const AnalyticsParams*) {
  // TableManager must exist by the time of this call; only a missing table is tolerated, and then
  // nothing is sent.
  auto table = TableManager::Instance()->tableEventTracking;
  if (!table) return;
  for (const EventTrackingData& row : table->configs) {
    if (row.firebase_event != firebaseEvent) continue;
    // If two rows share a name and the first is disabled, nothing is sent even though the second
    // is enabled.
    if (row.enable_track == 1) {
      TrackEvent(row.adjust_event.value_or(""));
      // Event tokens are settings: the line names the event, not its token.
      engine::Log::Error("TrackingAutoEvent firebaseEvent " + firebaseEvent + " | adjust_event ***");
    }
    return;  // the first matching row decides
  }
}
