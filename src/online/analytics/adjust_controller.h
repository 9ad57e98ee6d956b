#pragma once

#include <string>

#include "foundation/analytics/analytics_value.h"
#include "foundation/singleton/singleton_persistent.h"

// The attribution side of analytics: starts the attribution service when its
// object wakes, sends events by token, and mirrors analytics events named in
// the event-tracking table.
class AdjustController : public SingletonPersistent<AdjustController> {
 public:
  // Event tokens of the attribution service (settings).
  static const std::string EVENT_NAME_Admob_ShowInterstitial;
  static const std::string EVENT_NAME_Admob_ShowRewardedVideo;
  static const std::string EVENT_NAME_Admob_ShowRewardedVideo_Rewarded;
  static const std::string EVENT_NAME_BUY_IAP;
  static const std::string EVENT_NAME_IR_ShowInterstitial;
  static const std::string EVENT_NAME_IRS_ShowRewardedVideo;
  static const std::string EVENT_NAME_IRS_ShowRewardedVideo_Rewarded;

  static void TrackEvent(const std::string& eventToken);
  // A revenue event in `currency`, with "product_id" as callback and partner parameter.
  static void TrackRevenue(const std::string& eventToken, double revenue, const std::string& currency,
                           const std::string& productId);
  // Sends the token of the first event-tracking row named `firebaseEvent`
  // when that row is enabled; the parameters are not forwarded.
  static void TrackingAutoEvent(const std::string& firebaseEvent, const AnalyticsParams* parameters);

 protected:
  void Awake() override;
};
