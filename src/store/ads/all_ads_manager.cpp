#include "store/ads/all_ads_manager.h"

#include "foundation/tables/table_manager.h"

namespace ExternalModules {

void AllAdsManager::DoStart() {
  MediationType = TableManager::Instance()->tableAds.adsConfig.mediation_type;
  // The network adapters come with the ad layer.
}

}  // namespace ExternalModules
