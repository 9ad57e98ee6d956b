/*
 * Takes the default ad identifiers from the build settings, so users of the record's header need
 * not include those settings.
 */
#include "foundation/tables/ads_config.h"

#include "build/game_settings.h"

std::string AdsConfig::DefaultInterstitialUnit() { return game_settings::kAdsInterstitialUnit; }
std::string AdsConfig::DefaultRewardedVideoUnit() { return game_settings::kAdsRewardedVideoUnit; }
std::string AdsConfig::DefaultMediationAppKey() { return game_settings::kAdsMediationAppKey; }
