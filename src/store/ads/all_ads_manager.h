#pragma once

#include "foundation/singleton/singleton_persistent.h"

namespace ExternalModules {

// The one entry to ads. Minimal until the ad layer is built: starting takes
// the network choice from the held ad configuration.
class AllAdsManager : public SingletonPersistent<AllAdsManager> {
 public:
  // The network of the run: 1 until the ad layer starts; 3 selects the
  // mobile-ads network, any other value the mediation network.
  int MediationType = 1;

  // Starts the ad network chosen by the held ad configuration; called only by
  // the remote-configuration facade after a completed fetch.
  void DoStart();
};

}  // namespace ExternalModules
