#include "platform/services/services.h"

#include "platform/engine/run_static.h"
#include "platform/resources/paths.h"
#include "platform/services/ads/desktop_mediation_ads_network.h"
#include "platform/services/ads/desktop_mobile_ads_network.h"
#include "platform/services/analytics/desktop_analytics_service.h"
#include "platform/services/attribution/desktop_attribution_service.h"
#include "platform/services/store/desktop_product_catalogue.h"
#include "platform/services/store/desktop_purchase_gateway.h"

namespace services {

namespace {
// An empty pointer means the service has not been made in this run, or was reset by a setter given
// null. The events log is the one slot without a setter.
struct ServiceSet {
  std::shared_ptr<EventsLog> events;
  std::shared_ptr<IAnalyticsService> analytics;
  std::shared_ptr<IAttributionService> attribution;
  std::shared_ptr<IReachabilityService> reachability;
  std::shared_ptr<ILocalNotificationService> localNotifications;
  std::shared_ptr<ISocialLoginService> socialLogin;
  std::shared_ptr<IPushService> push;
  std::shared_ptr<IFormPostTransport> formPost;
  std::shared_ptr<ICredentialStore> credentials;
  std::shared_ptr<IMobileAdsNetwork> mobileAds;
  std::shared_ptr<IMediationAdsNetwork> mediationAds;
  std::shared_ptr<IProductCatalogue> productCatalogue;
  std::shared_ptr<IPurchaseGateway> purchases;
};

// A function-local static is built on the first call, so code that runs during static
// initialisation can use it too.
engine::RunStatic<ServiceSet>& Current() {
  static engine::RunStatic<ServiceSet> set;
  return set;
}

// A plain static, not a per-run one: settings made before an engine run stay in force for it and
// for later runs.
DesktopSettings& Settings() {
  static DesktopSettings settings;
  return settings;
}

// Returns the service in `slot`, a pointer to a member of ServiceSet, and fills it first if empty.
// A maker may ask for another service, as Analytics does for Events, since that works on a
// different slot; a maker that asked for its own service would recurse without end.
template <class T, class Make>
std::shared_ptr<T> Get(std::shared_ptr<T> ServiceSet::*slot, Make make) {
  auto& s = Current().get();
  if (!(s.*slot)) s.*slot = make();
  return s.*slot;
}
}  // namespace

// The makers below read the settings when they build, so call this before the first use of a
// service it should affect. A new adSeconds, for example, is not passed to an ads network already
// made in this run.
void SetDesktopSettings(DesktopSettings settings) { Settings() = std::move(settings); }
// The reference is to the live settings, so a later SetDesktopSettings shows through it.
const DesktopSettings& GetDesktopSettings() { return Settings(); }

std::shared_ptr<EventsLog> Events() {
  // An empty path is passed on as it is; EventsLog picks the default file.
  return Get(&ServiceSet::events, [] { return std::make_shared<EventsLog>(Settings().eventsLogFile); });
}

std::shared_ptr<IAnalyticsService> Analytics() {
  return Get(&ServiceSet::analytics, []() -> std::shared_ptr<IAnalyticsService> {
    DesktopAnalyticsService::Settings s;
    // The default is worked out here, when the service is built, so the service gets a full path
    // in either case.
    s.remoteValuesFile = Settings().remoteValuesFile.empty()
                             ? engine::Paths::PersistentDataPath() / "remote_values.json"
                             : Settings().remoteValuesFile;
    s.completionDelaySeconds = Settings().analyticsCompletionDelaySeconds;
    return std::make_shared<DesktopAnalyticsService>(s, Events());
  });
}

std::shared_ptr<IAttributionService> Attribution() {
  return Get(&ServiceSet::attribution, []() -> std::shared_ptr<IAttributionService> {
    return std::make_shared<DesktopAttributionService>(Events());
  });
}

std::shared_ptr<IReachabilityService> Reachability() {
  return Get(&ServiceSet::reachability,
             []() -> std::shared_ptr<IReachabilityService> { return std::make_shared<DesktopReachabilityService>(); });
}

std::shared_ptr<ILocalNotificationService> LocalNotifications() {
  return Get(&ServiceSet::localNotifications, []() -> std::shared_ptr<ILocalNotificationService> {
    return std::make_shared<LocalNotificationSchedule>(Events());
  });
}

std::shared_ptr<ISocialLoginService> SocialLogin() {
  return Get(&ServiceSet::socialLogin,
             []() -> std::shared_ptr<ISocialLoginService> { return std::make_shared<StandInSocialLoginService>(); });
}

std::shared_ptr<IPushService> Push() {
  // Built with default settings, which hold no registration, so Start on it reports no
  // subscription.
  return Get(&ServiceSet::push,
             []() -> std::shared_ptr<IPushService> { return std::make_shared<StandInPushService>(); });
}

std::shared_ptr<IFormPostTransport> FormPost() {
  return Get(&ServiceSet::formPost,
             []() -> std::shared_ptr<IFormPostTransport> { return std::make_shared<HttpFormPostTransport>(); });
}

std::shared_ptr<ICredentialStore> Credentials() {
  return Get(&ServiceSet::credentials, []() -> std::shared_ptr<ICredentialStore> {
    return std::make_shared<FileCredentialStore>(engine::Paths::PersistentDataPath() / "credentials.json");
  });
}

// Filled by position: the load delay first, then the length of a shown ad, so the defaults give
// {1, 5}. Both ads networks are built from it.
static StandInAdSettings AdSettings() { return {Settings().adLoadDelaySeconds, Settings().adSeconds}; }

std::shared_ptr<IMobileAdsNetwork> MobileAds() {
  return Get(&ServiceSet::mobileAds, []() -> std::shared_ptr<IMobileAdsNetwork> {
    return std::make_shared<DesktopMobileAdsNetwork>(AdSettings(), Events());
  });
}

std::shared_ptr<IMediationAdsNetwork> MediationAds() {
  return Get(&ServiceSet::mediationAds, []() -> std::shared_ptr<IMediationAdsNetwork> {
    return std::make_shared<DesktopMediationAdsNetwork>(AdSettings(), Events());
  });
}

std::shared_ptr<IProductCatalogue> ProductCatalogue() {
  return Get(&ServiceSet::productCatalogue, []() -> std::shared_ptr<IProductCatalogue> {
    return std::make_shared<DesktopProductCatalogue>(
        StandInStoreSettings{Settings().storeCurrencyCode, Settings().catalogueDelaySeconds}, Events());
  });
}

std::shared_ptr<IPurchaseGateway> Purchases() {
  return Get(&ServiceSet::purchases,
             []() -> std::shared_ptr<IPurchaseGateway> { return std::make_shared<DesktopPurchaseGateway>(Events()); });
}

void SetAnalytics(std::shared_ptr<IAnalyticsService> service) { Current()->analytics = std::move(service); }
void SetAttribution(std::shared_ptr<IAttributionService> service) { Current()->attribution = std::move(service); }
void SetReachability(std::shared_ptr<IReachabilityService> service) { Current()->reachability = std::move(service); }
void SetLocalNotifications(std::shared_ptr<ILocalNotificationService> service) {
  Current()->localNotifications = std::move(service);
}
void SetSocialLogin(std::shared_ptr<ISocialLoginService> service) { Current()->socialLogin = std::move(service); }
void SetPush(std::shared_ptr<IPushService> service) { Current()->push = std::move(service); }
void SetFormPost(std::shared_ptr<IFormPostTransport> service) { Current()->formPost = std::move(service); }
void SetCredentials(std::shared_ptr<ICredentialStore> service) { Current()->credentials = std::move(service); }
void SetMobileAds(std::shared_ptr<IMobileAdsNetwork> service) { Current()->mobileAds = std::move(service); }
void SetMediationAds(std::shared_ptr<IMediationAdsNetwork> service) { Current()->mediationAds = std::move(service); }
void SetProductCatalogue(std::shared_ptr<IProductCatalogue> service) {
  Current()->productCatalogue = std::move(service);
}
void SetPurchases(std::shared_ptr<IPurchaseGateway> service) { Current()->purchases = std::move(service); }

}  // namespace services
