#pragma once

#include <functional>
#include <memory>
#include <string>

#include "foundation/singleton/singleton_persistent.h"
#include "platform/engine/routine.h"
#include "store/ads/ads_adapter_support.h"

namespace ExternalModules {

// The adapter of the mediation network. The network loads its own rewarded
// videos; the adapter asks it for an interstitial when one is wanted and
// after each one shown. Like the mobile-ads adapter it covers the wait with
// the busy indicator, pauses the game's audio while an ad is on screen and
// hands a rewarded result to its request at the end of the frame in which
// the video closed (or failed to show). Only AllAdsManager calls it.
class IronsourceAdsController : public SingletonPersistent<IronsourceAdsController> {
 public:
  IronsourceAdsController();

  bool inited = false;
  std::string IRONSOURCE_APP_KEY;  // the built-in key (a setting) until the configuration gives one
  // The latest rewarded request.
  std::shared_ptr<RewardedRequest> m_OnVideoFinish;
  bool rewardedDidGiven = false;
  std::function<void()> m_OnInterstitialFinish;
  std::string InterstitialAdName = "Default";
  std::string InterstitialAdPlaceShowing = "Default";
  std::string RewardVideAdPlace = "Default";

  // The first time: initialises the network and attaches the handlers;
  // every time: the network's integration check.
  void initSDK();
  // After the gate; `action` runs when the interstitial closes.
  void ShowInterstitial(std::function<void()> action, const std::string& AdPlace);
  // Shows a video when the network has one; otherwise `isCanShow` (when
  // given) hears false at once and nothing else happens.
  void showRewardVideo(std::function<void(bool)> action, const std::string& AdPlace,
                       std::function<void(bool)> isCanShow = nullptr);
  void RetryShowInterstitial();

 protected:
  void Awake() override;
  void OnApplicationPause(bool paused) override;

 private:
  engine::Routine DelayedShowInterstitial(double delay);
  void OnInterstitialOpened();
  void OnInterstitialClosed();
  void OnRewardedClosed();
  void OnRewardedShowFailed(const std::string& message);
  void ResumeAudio();

  bool interstitialShowing_ = false;
  // The request whose video is on screen; its completion runs when it closes.
  std::shared_ptr<RewardedRequest> showingRequest_;
};

}  // namespace ExternalModules
