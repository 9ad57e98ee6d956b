/*
 * Builds a new set of fakes, registers each one as the current service and returns the same
 * pointers, so a test scripts the very objects the game calls.
 */
#include "platform/services/fake_services.h"

#include "platform/services/services.h"

namespace services {

FakeServices InstallFakeServices() {
  // Fields are filled by position, so this list must keep the order of the members of
  // FakeServices. Registration below shares ownership, so the fakes outlive the returned struct
  // while they stay registered.
  FakeServices f{std::make_shared<FakeAnalyticsService>(),      std::make_shared<FakeAttributionService>(),
                 std::make_shared<FakeReachabilityService>(),   std::make_shared<LocalNotificationSchedule>(),
                 std::make_shared<StandInSocialLoginService>(), std::make_shared<StandInPushService>(),
                 std::make_shared<FakeFormPostTransport>(),     std::make_shared<MemoryCredentialStore>(),
                 std::make_shared<FakeMobileAdsNetwork>(),      std::make_shared<FakeMediationAdsNetwork>(),
                 std::make_shared<FakeProductCatalogue>(),      std::make_shared<FakePurchaseGateway>()};
  SetAnalytics(f.analytics);
  SetAttribution(f.attribution);
  SetReachability(f.reachability);
  SetLocalNotifications(f.localNotifications);
  SetSocialLogin(f.socialLogin);
  SetPush(f.push);
  SetFormPost(f.formPost);
  SetCredentials(f.credentials);
  SetMobileAds(f.mobileAds);
  SetMediationAds(f.mediationAds);
  SetProductCatalogue(f.productCatalogue);
  SetPurchases(f.purchases);
  return f;
}

}  // namespace services
