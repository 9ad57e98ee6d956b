#include "store/ads/all_ads_manager.h"

#include "foundation/tables/table_manager.h"

namespace ExternalModules {

void AllAdsManager::DoStart() {
  MediationType = TableManager::Instance()->tableAds.adsConfig.mediation_type;
  // The network adapters come with the ad layer.
}

bool AllAdsManager::ShowRewardedVideo(RewardedDone onComplete, const std::string& placement, CanShow canShow) {
  if (rewardedVideo) return rewardedVideo(std::move(onComplete), placement, std::move(canShow));
  if (canShow) canShow(false);
  return false;
}

}  // namespace ExternalModules
