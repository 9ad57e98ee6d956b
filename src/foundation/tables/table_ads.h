#pragma once

#include "foundation/tables/ads_config.h"

// The ad configuration held for the run: a default record until a remote
// value replaces it.
class TableAds {
 public:
  AdsConfig adsConfig;

  // Replaces adsConfig from the remote value "config_ads_android"; an empty,
  // unreadable or "null" value keeps it, a malformed one logs two lines.
  void TryParseAdsConfig();
};
