#pragma once

#include <string>
#include <vector>

#include "platform/services/ads/mediation_ads_network.h"

namespace services {

// A scriptable mediation network for tests: the test says whether a video
// or an interstitial is ready and sends the notifications itself (as often
// as it likes, like a network that reports twice). Showing spends the ready
// ad.
class FakeMediationAdsNetwork final : public IMediationAdsNetwork {
 public:
  struct InitRecord {
    std::string appKey;
    std::vector<AdKind> kinds;
  };

  // Script
  bool rewardedAvailable = false;
  bool interstitialReady = false;
  std::string pauseError;  // not empty: OnApplicationPause raises it

  // Notifications as the network sends them.
  void OpenInterstitial();
  void CloseInterstitial();
  void OpenRewarded();
  void EarnReward();
  void CloseRewarded();
  void FailRewardedShow(const std::string& message = "Show failed");
  // Opening, reward (when `rewarded`) and closing of the video shown.
  void PlayRewarded(bool rewarded);

  // What happened
  const std::vector<InitRecord>& inits() const { return inits_; }
  int handlerSets() const { return handlerSets_; }
  int validations() const { return validations_; }
  int interstitialLoads() const { return interstitialLoads_; }
  const std::vector<std::string>& shownInterstitials() const { return shownInterstitials_; }
  const std::vector<std::string>& shownVideos() const { return shownVideos_; }
  const std::vector<bool>& pauses() const { return pauses_; }

  void Init(const std::string& appKey, const std::vector<AdKind>& kinds) override;
  void SetHandlers(MediationAdsHandlers handlers) override;
  void ValidateIntegration() override { ++validations_; }
  void LoadInterstitial() override { ++interstitialLoads_; }
  bool IsInterstitialReady() const override { return interstitialReady; }
  void ShowInterstitial(const std::string& placement) override;
  bool IsRewardedVideoAvailable() const override { return rewardedAvailable; }
  void ShowRewardedVideo(const std::string& placement) override;
  void OnApplicationPause(bool paused) override;

 private:
  MediationAdsHandlers handlers_;
  std::vector<InitRecord> inits_;
  int handlerSets_ = 0;
  int validations_ = 0;
  int interstitialLoads_ = 0;
  std::vector<std::string> shownInterstitials_;
  std::vector<std::string> shownVideos_;
  std::vector<bool> pauses_;
};

}  // namespace services
