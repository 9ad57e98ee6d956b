#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/services/ads/ad_kind.h"

namespace services {

// Notifications of the mediation network, on the main thread. Any may be empty.
struct MediationAdsHandlers {
  std::function<void()> onInterstitialOpened;
  std::function<void()> onInterstitialClosed;
  std::function<void()> onRewardedOpened;
  std::function<void()> onRewardedClosed;
  std::function<void(const std::string& placement)> onRewarded;
  std::function<void(const std::string& message)> onRewardedShowFailed;
};

// The mediation network: it loads its rewarded videos by itself; the game
// asks for an interstitial when it wants one. Calls and notifications on the
// main thread.
class IMediationAdsNetwork {
 public:
  virtual ~IMediationAdsNetwork() = default;
  virtual void Init(const std::string& appKey, const std::vector<AdKind>& kinds) = 0;
  virtual void SetHandlers(MediationAdsHandlers handlers) = 0;
  // The network's check of its own set-up (it reports to the log).
  virtual void ValidateIntegration() = 0;

  virtual void LoadInterstitial() = 0;
  virtual bool IsInterstitialReady() const = 0;
  virtual void ShowInterstitial(const std::string& placement) = 0;
  virtual bool IsRewardedVideoAvailable() const = 0;
  virtual void ShowRewardedVideo(const std::string& placement) = 0;

  // The application went to the background or came back. Raises an error
  // when the network cannot take the notice.
  virtual void OnApplicationPause(bool paused) = 0;
};

}  // namespace services
