/*
 * Picks the ad network from the configuration, sends ad requests to that network's adapter and
 * decides whether an interstitial may show. DoStart has to run first for the configured network to
 * be used; until then requests go to the mediation adapter. The gate counts opportunities per
 * placement in the preferences, and the mediation adapter closes the loop: it stores the time when
 * it shows an interstitial and zeroes the counter when one opens.
 */
#include "store/ads/all_ads_manager.h"

#include "foundation/data/data_manager.h"
#include "foundation/data/preferences_manager.h"
#include "foundation/tables/table_manager.h"
#include "platform/engine/clock.h"
#include "store/ads/admob_controller.h"
#include "store/ads/ads_adapter_support.h"
#include "store/ads/ironsource_ads_controller.h"
#include "store/ads/last_interstitial_time.h"

namespace ExternalModules {

namespace {
constexpr int kMobileAds = 3;
const AdsConfig& Config() { return TableManager::Instance()->tableAds.adsConfig; }
}  // namespace

void AllAdsManager::DoStart() {
  const AdsConfig& config = Config();
  MediationType = config.mediation_type;
  if (MediationType == kMobileAds) {
    AdmobController* admob = AdmobController::Instance();
    // The configured units replace the built-in ones before DoInit, which starts the preloads that
    // need them.
    admob->ID_RewardAds = config.KEY_REWARDED_VIDEO;
    admob->ID_InterstitialAds = config.KEY_INTERSTITIAL;
    admob->DoInit();
    return;
  }
  IronsourceAdsController* mediation = IronsourceAdsController::Instance();
  mediation->IRONSOURCE_APP_KEY = config.IRONSOURCE_APP_KEY;
  mediation->initSDK();
}

bool AllAdsManager::ShowRewardedVideo(RewardedDone onFinish, const std::string& AdPlace, CanShow isCanShow) {
  if (MediationType == kMobileAds)
    return AdmobController::Instance()->ShowRewardedVideo(std::move(onFinish), AdPlace, std::move(isCanShow));
  IronsourceAdsController::Instance()->showRewardVideo(std::move(onFinish), AdPlace, std::move(isCanShow));
  // Tells which network was chosen, not whether a video is showing.
  return MediationType == 1;
}

void AllAdsManager::ShowInterstitial(const std::string& AdPlace, std::function<void(bool)> showSuccess,
                                     std::function<void()> onOpen, std::function<void()> onFinish) {
  if (!CheckShowInterstitialByAdsPlace(AdPlace)) return;
  if (MediationType == kMobileAds) {
    AdmobController::Instance()->ShowInterstitial(AdPlace, std::move(showSuccess), std::move(onOpen),
                                                  std::move(onFinish));
    return;
  }
  IronsourceAdsController::Instance()->ShowInterstitial(std::move(onFinish), AdPlace);
}

bool AllAdsManager::CheckShowInterstitialByAdsPlace(const std::string& AdPlace) {
  const AdsConfig& config = Config();
  const InterstitialConditionModel& condition = config.InterstitialCondition;
  // The checks down to the placement's rule return before the counter is raised, so a refusal
  // there does not use up an opportunity.
  if (DataManager::Get()->GetDataHotel(1)->Level() < condition.min_level) return false;
  // A player who ever paid never sees interstitials again.
  if (DataManager::Get()->currency.TotalBuyIAP() > 0) return false;
  int limit = condition.default_num_show;
  if (const InterstitialCallPlaceModel* rule = config.InterstitialCall.get(AdPlace)) {
    if (!rule->can_show) return false;
    limit = rule->num_show;
  } else if (condition.default_can_show != 1) {
    return false;
  }
  // Every opportunity that gets here counts, also when the time gap then refuses.
  const std::string key = AD_PLACE_PREFIX + AdPlace;
  const int count = PreferencesManager::GetInt(key, 0) + 1;
  PreferencesManager::SetInt(key, count);
  // With a limit of 2, the first two opportunities are refused and the third, count 3, goes on to
  // the time check. The counter stays above the limit until an interstitial opens, so when the
  // time gap refuses, the next opportunity reaches that check again.
  if (count <= limit) return false;
  return checkCanShowInterstitialLastTimeShow();
}

bool AllAdsManager::checkCanShowInterstitialLastTimeShow() {
  const auto last = LastInterstitialTime::Read();
  if (!last) return true;
  // A clock set back gives a negative gap, which refuses until it has passed again.
  const int64_t seconds = (engine::DeviceClock::LocalNow() - *last).WholeSeconds();
  return seconds >= Config().InterstitialCondition.min_seconds;
}

}  // namespace ExternalModules
