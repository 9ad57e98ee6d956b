#pragma once

#include <string>

#include "platform/json/ordered_map.h"
#include "platform/json/record.h"

// The global interstitial rule.
struct InterstitialConditionModel {
  int min_level = 3;         // hotel 1's stored level must be at least this
  int min_seconds = 120;     // whole seconds since the last interstitial
  int default_can_show = 0;  // 1 = placements without a rule may show interstitials
  int default_num_show = 2;  // opportunities such a placement lets pass first

  JSON_FIELDS_BEGIN(InterstitialConditionModel)
  JSON_FIELD(min_level)
  JSON_FIELD(min_seconds)
  JSON_FIELD(default_can_show)
  JSON_FIELD(default_num_show)
  JSON_FIELDS_END
};

// The interstitial rule of one placement.
struct InterstitialCallPlaceModel {
  bool can_show = false;
  int num_show = 2;            // opportunities let pass before the first that may show
  bool reset_session = false;  // not read

  JSON_FIELDS_BEGIN(InterstitialCallPlaceModel)
  JSON_FIELD(can_show)
  JSON_FIELD(num_show)
  JSON_FIELD(reset_session)
  JSON_FIELDS_END
};

// The ad configuration: which network serves the run, its identifiers, and
// the interstitial rules. The identifier defaults are build settings. The
// built-in record lets no interstitial through (no placement rule, no default).
struct AdsConfig {
  int mediation_type = 1;  // 3 = the mobile-ads network, anything else the mediation network
  std::string KEY_INTERSTITIAL = DefaultInterstitialUnit();
  std::string KEY_REWARDED_VIDEO = DefaultRewardedVideoUnit();
  std::string IRONSOURCE_APP_KEY = DefaultMediationAppKey();
  InterstitialConditionModel InterstitialCondition;
  json::OrderedMap<std::string, InterstitialCallPlaceModel> InterstitialCall;  // by placement name

  static std::string DefaultInterstitialUnit();
  static std::string DefaultRewardedVideoUnit();
  static std::string DefaultMediationAppKey();

  JSON_FIELDS_BEGIN(AdsConfig)
  JSON_FIELD(mediation_type)
  JSON_FIELD(KEY_INTERSTITIAL)
  JSON_FIELD(KEY_REWARDED_VIDEO)
  JSON_FIELD(IRONSOURCE_APP_KEY)
  JSON_FIELD(InterstitialCondition)
  JSON_FIELD(InterstitialCall)
  JSON_FIELDS_END
};
