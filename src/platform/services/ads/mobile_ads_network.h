#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/services/ads/ad_kind.h"

namespace services {

// One line of the network's start-up report: an adapter of the network and
// whether it is ready.
struct MobileAdsAdapterStatus {
  std::string name;
  bool ready = false;
};

// What every ad request carries: devices that get test ads only.
struct MobileAdRequest {
  std::vector<std::string> testDeviceIds;
};

struct MobileAdReward {
  std::string type;
  double amount = 0;
};

// Notifications of one ad object, on the main thread. Any may be empty.
struct MobileAdHandlers {
  std::function<void()> onLoaded;
  std::function<void(const std::string& message)> onFailedToLoad;
  std::function<void()> onOpening;
  std::function<void(const MobileAdReward&)> onEarnedReward;  // rewarded videos only
  std::function<void()> onClosed;
  std::function<void()> onLeavingApplication;
};

// One interstitial or rewarded ad of the mobile-ads network: loaded, shown
// once, then spent (a new load makes it ready again).
class IMobileAd {
 public:
  virtual ~IMobileAd() = default;
  virtual AdKind kind() const = 0;
  // Replaces every handler; empty handlers detach them.
  virtual void SetHandlers(MobileAdHandlers handlers) = 0;
  virtual void LoadAd(const MobileAdRequest& request) = 0;
  virtual bool IsLoaded() const = 0;
  virtual void Show() = 0;
  // Releases the ad; it reports nothing from then on.
  virtual void Destroy() = 0;
};

// The mobile-ads network: the game keeps its own ad objects loaded ahead.
// Calls and notifications on the main thread.
class IMobileAdsNetwork {
 public:
  virtual ~IMobileAdsNetwork() = default;
  // `done` hears the adapters' report once the network is up.
  virtual void Initialize(std::function<void(const std::vector<MobileAdsAdapterStatus>&)> done) = 0;
  // A new ad object for the ad unit, not yet loaded.
  virtual std::shared_ptr<IMobileAd> CreateAd(AdKind kind, const std::string& adUnitId) = 0;
};

}  // namespace services
