#pragma once

#include "platform/json/record.h"

// The ad configuration of the remote value "config_ads_android". Minimal:
// only the network choice is declared so far.
struct AdsConfig {
  int mediation_type = 1;  // 3: the mobile-ads network; anything else: the mediation network

  JSON_FIELDS_BEGIN(AdsConfig)
  JSON_FIELD(mediation_type)
  JSON_FIELDS_END
};
