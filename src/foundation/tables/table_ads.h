#pragma once

#include "foundation/tables/ads_config.h"

// The ad configuration in force. It starts as the built-in record and is
// replaced whole from the remote configuration after each successful fetch.
class TableAds {
 public:
  // The remote-configuration key of the ad configuration text.
  static constexpr const char* REMOTE_KEY = "config_ads_android";

  AdsConfig adsConfig;

  // Reads the remote ad configuration into `adsConfig`. An absent, empty or
  // "null" text keeps the current record; a text that does not parse logs
  // two lines and keeps it; anything else replaces it whole, keys the text
  // leaves out taking the built-in defaults.
  void TryParseAdsConfig();
};
