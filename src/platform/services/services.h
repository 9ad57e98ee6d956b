#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "build/build_settings.h"
#include "platform/services/ads/mediation_ads_network.h"
#include "platform/services/ads/mobile_ads_network.h"
#include "platform/services/analytics/analytics_service.h"
#include "platform/services/attribution/attribution_service.h"
#include "platform/services/credentials/credential_store.h"
#include "platform/services/events_log.h"
#include "platform/services/form_post/form_post_transport.h"
#include "platform/services/notifications/local_notification_service.h"
#include "platform/services/push/push_service.h"
#include "platform/services/reachability/reachability_service.h"
#include "platform/services/social/social_login_service.h"
#include "platform/services/store/product_catalogue.h"
#include "platform/services/store/purchase_gateway.h"

// The outside services of the current engine run. Each one starts as this
// machine's stand-in, made on first use; a host or a test replaces any of
// them. A new engine run starts again from the stand-ins.
namespace services {

// Settings of this machine's stand-ins.
struct DesktopSettings {
  // Remote-configuration values; empty: "remote_values.json" in the
  // persistent data folder. An absent file means no values.
  std::filesystem::path remoteValuesFile;
  // Real seconds before each analytics completion: none by default (a
  // stand-in answers as fast as the machine can); tests that need a slow
  // service set one.
  double analyticsCompletionDelaySeconds = 0;
  // Empty: the events file of the persistent data folder.
  std::filesystem::path eventsLogFile;
  // The ad networks' stand-ins: a load succeeds after this, a shown ad lasts this.
  double adLoadDelaySeconds = 1;
  double adSeconds = 5;
  // The product catalogue's stand-in: the currency of its prices, and how
  // long after the request its list is ready.
  std::string storeCurrencyCode = build_settings::kStoreCurrency;
  double catalogueDelaySeconds = build_settings::kStoreCatalogueDelaySeconds;
};
void SetDesktopSettings(DesktopSettings settings);
const DesktopSettings& GetDesktopSettings();

std::shared_ptr<EventsLog> Events();
std::shared_ptr<IAnalyticsService> Analytics();
std::shared_ptr<IAttributionService> Attribution();
std::shared_ptr<IReachabilityService> Reachability();
std::shared_ptr<ILocalNotificationService> LocalNotifications();
std::shared_ptr<ISocialLoginService> SocialLogin();
std::shared_ptr<IPushService> Push();
// The game server's road (HTTP on this machine).
std::shared_ptr<IFormPostTransport> FormPost();
// "credentials.json" in the persistent data folder on this machine.
std::shared_ptr<ICredentialStore> Credentials();
std::shared_ptr<IMobileAdsNetwork> MobileAds();
std::shared_ptr<IMediationAdsNetwork> MediationAds();
std::shared_ptr<IProductCatalogue> ProductCatalogue();
std::shared_ptr<IPurchaseGateway> Purchases();

void SetAnalytics(std::shared_ptr<IAnalyticsService> service);
void SetAttribution(std::shared_ptr<IAttributionService> service);
void SetReachability(std::shared_ptr<IReachabilityService> service);
void SetLocalNotifications(std::shared_ptr<ILocalNotificationService> service);
void SetSocialLogin(std::shared_ptr<ISocialLoginService> service);
void SetPush(std::shared_ptr<IPushService> service);
void SetFormPost(std::shared_ptr<IFormPostTransport> service);
void SetCredentials(std::shared_ptr<ICredentialStore> service);
void SetMobileAds(std::shared_ptr<IMobileAdsNetwork> service);
void SetMediationAds(std::shared_ptr<IMediationAdsNetwork> service);
void SetProductCatalogue(std::shared_ptr<IProductCatalogue> service);
void SetPurchases(std::shared_ptr<IPurchaseGateway> service);

}  // namespace services
