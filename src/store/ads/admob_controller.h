#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>

#include "foundation/singleton/singleton_persistent.h"
#include "platform/engine/routine.h"
#include "platform/services/ads/mobile_ads_network.h"
#include "store/ads/ads_adapter_support.h"

namespace ExternalModules {

// The adapter of the mobile-ads network. It keeps one interstitial and one
// rewarded video loaded ahead, reloading after failures with growing
// delays; covers the wait before a show with the busy indicator; pauses the
// game's audio while an ad is on screen; and hands a rewarded result to its
// request at the end of the frame in which the video closed. A request that
// finds no video tells its caller at once (isCanShow false) and keeps
// looking once a second, ten times in all. Only AllAdsManager calls it.
class AdmobController : public SingletonPersistent<AdmobController> {
 public:
  AdmobController();

  // The built-in units (settings) until the ad configuration gives others at start.
  std::string ID_InterstitialAds;
  std::string ID_RewardAds;
  std::shared_ptr<services::IMobileAd> preload_InterstitialAdNormal;
  std::shared_ptr<services::IMobileAd> preload_RewardedVideo_Normal;
  std::function<void(bool)> callbackLoadInterstitialNormal;
  std::function<void(bool)> callbackLoadRewardVideoNormal;
  // Seconds before reloading after the n-th failed load in a row; the last repeats.
  static constexpr std::array<int, 7> TIME_TO_RETRY_PRELOAD = {1, 3, 5, 10, 15, 20, 30};
  int countRetryPreloadInterstitialNormal = 0;
  int countRetryPreloadRewardVideoNormal = 0;
  std::string InterstitialAdPlaceShowing;
  std::function<void()> m_OnInterstitialOpen;
  std::function<void()> m_OnInterstitialFinish;
  std::string RewardVideAdPlace;
  // The latest rewarded request.
  std::shared_ptr<RewardedRequest> m_OnVideoFinish;
  bool isRewardedVideoRewarded = false;
  int countRetryShow = 0;  // re-checks used by waiting requests; 0 again when a show starts
  bool isMuteSound = false;

  // Starts the network; once it is up, both preloads.
  void DoInit();
  // After the gate: shows the loaded interstitial, or loads one and tries
  // once more 3 s later. showSuccess hears at once whether one was ready.
  void ShowInterstitial(const std::string& AdPlace, std::function<void(bool)> showSuccess, std::function<void()> onOpen,
                        std::function<void()> onFinish);
  // True when a loaded video is about to be shown.
  bool ShowRewardedVideo(std::function<void(bool)> onFinish, const std::string& AdPlace,
                         std::function<void(bool)> isCanShow);
  void RetryShowInterstitial();

 protected:
  void Awake() override;

 private:
  engine::Routine PreloadInterstitialAfterWait(std::function<void(bool)> callback);
  engine::Routine PreloadRewardedAfterWait(std::function<void(bool)> callback);
  void PreloadInterstitial(std::function<void(bool)> callback);
  void PreloadRewarded(std::function<void(bool)> callback);
  engine::Routine ReloadInterstitial();
  engine::Routine ReloadRewarded();
  void OnAdLoaded(services::AdKind kind);
  void OnAdFailedToLoad(services::AdKind kind, const std::string& message);

  engine::Routine DelayedShowInterstitial(double delay);
  void OnInterstitialOpening();
  void OnInterstitialClosed();

  engine::Routine RetryShowAdsAfterLoading(std::shared_ptr<RewardedRequest> request);
  engine::Routine DelayedShowRewarded(double delay, std::shared_ptr<RewardedRequest> request);
  void OnRewardedClosed();

  services::MobileAdHandlers HandlersFor(services::AdKind kind);
  services::MobileAdRequest Request() const;
  void PauseAudio();
  void ResumeAudio();
  static bool IsReady(const std::shared_ptr<services::IMobileAd>& ad) { return ad && ad->IsLoaded(); }

  bool interstitialShowing_ = false;
  // The request whose video is on screen; its completion runs when it closes.
  std::shared_ptr<RewardedRequest> showingRequest_;
};

}  // namespace ExternalModules
