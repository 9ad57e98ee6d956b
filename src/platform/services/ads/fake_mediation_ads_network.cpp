/*
 * Records the calls made by the code under test and lets a test fire the stored handlers
 * synchronously. The notification methods check neither the ready flags nor an earlier show, so a
 * test can send them in any order and number.
 */
#include "platform/services/ads/fake_mediation_ads_network.h"

#include <stdexcept>

namespace services {

void FakeMediationAdsNetwork::OpenInterstitial() {
  if (auto h = handlers_.onInterstitialOpened) h();
}
void FakeMediationAdsNetwork::CloseInterstitial() {
  if (auto h = handlers_.onInterstitialClosed) h();
}
void FakeMediationAdsNetwork::OpenRewarded() {
  if (auto h = handlers_.onRewardedOpened) h();
}
void FakeMediationAdsNetwork::EarnReward() {
  // The reward names the latest video placement: after shows of "a" and "b" the handler gets "b",
  // and with no show it gets an empty string.
  if (auto h = handlers_.onRewarded) h(shownVideos_.empty() ? std::string() : shownVideos_.back());
}
void FakeMediationAdsNetwork::CloseRewarded() {
  if (auto h = handlers_.onRewardedClosed) h();
}
void FakeMediationAdsNetwork::FailRewardedShow(const std::string& message) {
  if (auto h = handlers_.onRewardedShowFailed) h(message);
}
void FakeMediationAdsNetwork::PlayRewarded(bool rewarded) {
  OpenRewarded();
  if (rewarded) EarnReward();
  CloseRewarded();
}

void FakeMediationAdsNetwork::Init(const std::string& appKey, const std::vector<AdKind>& kinds) {
  inits_.push_back({appKey, kinds});
}

void FakeMediationAdsNetwork::SetHandlers(MediationAdsHandlers handlers) {
  ++handlerSets_;
  handlers_ = std::move(handlers);
}

void FakeMediationAdsNetwork::ShowInterstitial(const std::string& placement) {
  shownInterstitials_.push_back(placement);
  interstitialReady = false;
}

void FakeMediationAdsNetwork::ShowRewardedVideo(const std::string& placement) {
  shownVideos_.push_back(placement);
  rewardedAvailable = false;
}

void FakeMediationAdsNetwork::OnApplicationPause(bool paused) {
  // Recorded before the throw, so pauses() also holds the calls that raised an error.
  pauses_.push_back(paused);
  if (!pauseError.empty()) throw std::runtime_error(pauseError);
}

}  // namespace services
