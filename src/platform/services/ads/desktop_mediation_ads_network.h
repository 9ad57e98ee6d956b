#pragma once

#include <memory>

#include "platform/services/ads/desktop_mobile_ads_network.h"
#include "platform/services/ads/mediation_ads_network.h"
#include "platform/services/events_log.h"

namespace services {

// The mediation network on this machine: nothing is contacted. Once
// initialised for rewarded videos it has one loaded after the load delay,
// and another after each one shown; an interstitial asked for is ready
// after the load delay. A shown ad is the full-screen overlay (AdOverlay):
// a rewarded video earns its reward when it runs to its end; a video asked
// for while none is loaded fails to show at the next frame. Each step is
// appended to the events log (never the application key).
class DesktopMediationAdsNetwork final : public IMediationAdsNetwork,
                                         public std::enable_shared_from_this<DesktopMediationAdsNetwork> {
 public:
  DesktopMediationAdsNetwork(StandInAdSettings settings, std::shared_ptr<EventsLog> log);

  void Init(const std::string& appKey, const std::vector<AdKind>& kinds) override;
  void SetHandlers(MediationAdsHandlers handlers) override { handlers_ = std::move(handlers); }
  void ValidateIntegration() override;
  void LoadInterstitial() override;
  bool IsInterstitialReady() const override { return interstitialReady_; }
  void ShowInterstitial(const std::string& placement) override;
  bool IsRewardedVideoAvailable() const override { return rewardedReady_; }
  void ShowRewardedVideo(const std::string& placement) override;
  void OnApplicationPause(bool) override {}

 private:
  // Makes an ad of `kind` ready after the load delay, unless one is loading.
  void LoadLater(AdKind kind);
  void Present(AdKind kind, const std::string& placement);

  StandInAdSettings settings_;
  std::shared_ptr<EventsLog> log_;
  MediationAdsHandlers handlers_;
  bool inited_ = false;
  bool interstitialReady_ = false;
  bool interstitialLoading_ = false;
  bool rewardedReady_ = false;
  bool rewardedLoading_ = false;
  bool rewardedWanted_ = false;
};

}  // namespace services
