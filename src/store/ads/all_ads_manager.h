#pragma once

#include <functional>
#include <string>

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

  using RewardedDone = std::function<void(bool rewarded)>;
  using CanShow = std::function<void(bool canShow)>;
  // Shows a rewarded video for `placement`; `onComplete` hears whether it was
  // watched to the end, `canShow` false when no video is ready. The result is
  // not used by callers. Until the ad networks come, `rewardedVideo` stands
  // in: by default no video is ever ready.
  bool ShowRewardedVideo(RewardedDone onComplete, const std::string& placement, CanShow canShow);

  std::function<bool(RewardedDone, const std::string&, CanShow)> rewardedVideo;
};

}  // namespace ExternalModules
