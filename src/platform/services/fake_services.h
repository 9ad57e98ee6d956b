/*
 * Groups the fakes under their concrete types, which gives a test the scripting and recording
 * methods that the service interfaces lack. The pointers are shared with the registered services,
 * so what is set through a field affects the running game code.
 */
#pragma once

#include <memory>

#include "platform/services/ads/fake_mediation_ads_network.h"
#include "platform/services/ads/fake_mobile_ads_network.h"
#include "platform/services/analytics/fake_analytics_service.h"
#include "platform/services/attribution/fake_attribution_service.h"
#include "platform/services/credentials/credential_store.h"
#include "platform/services/form_post/form_post_transport.h"
#include "platform/services/notifications/local_notification_service.h"
#include "platform/services/push/push_service.h"
#include "platform/services/reachability/reachability_service.h"
#include "platform/services/social/social_login_service.h"
#include "platform/services/store/fake_product_catalogue.h"
#include "platform/services/store/fake_purchase_gateway.h"

namespace services {

// The in-process fakes of every outside service, for tests.
struct FakeServices {
  // Fetches and dependency checks stay pending until the test completes them through this pointer.
  std::shared_ptr<FakeAnalyticsService> analytics;
  std::shared_ptr<FakeAttributionService> attribution;
  std::shared_ptr<FakeReachabilityService> reachability;
  std::shared_ptr<LocalNotificationSchedule> localNotifications;
  std::shared_ptr<StandInSocialLoginService> socialLogin;
  std::shared_ptr<StandInPushService> push;
  // Replies are delivered by a frame hook, so after scripting an answer the test must run engine
  // frames.
  std::shared_ptr<FakeFormPostTransport> formPost;
  // Starts empty and writes no file, so each installation begins without credentials.
  std::shared_ptr<MemoryCredentialStore> credentials;
  std::shared_ptr<FakeMobileAdsNetwork> mobileAds;
  std::shared_ptr<FakeMediationAdsNetwork> mediationAds;
  std::shared_ptr<FakeProductCatalogue> productCatalogue;
  std::shared_ptr<FakePurchaseGateway> purchases;
};

// Makes fresh fakes the services of the current run and returns them.
FakeServices InstallFakeServices();

}  // namespace services
