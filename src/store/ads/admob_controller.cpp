/*
 * Loads and shows AdMob interstitials and rewarded videos, keeping one preloaded ad of each kind.
 * Initialisation starts both preloads; a failed load schedules another after a growing row of
 * delays, and closing a shown ad preloads its successor. Showing goes through a short delayed
 * coroutine that swaps the busy indicator for paused audio and checks readiness again. SDK events
 * return through the handlers from HandlersFor, which update the shared flags and run the caller's
 * actions. A video's reward is only noted when earned and is handed over after the close.
 */
#include "store/ads/admob_controller.h"

#include <algorithm>

#include "build/game_settings.h"
#include "foundation/utils/log_manager.h"
#include "online/analytics/adjust_controller.h"
#include "online/analytics/game_analytics.h"
#include "platform/engine/clock.h"
#include "platform/services/services.h"
#include "screens/ui_utils/ui_utils_msg_box.h"
#include "store/ads/ads_events.h"
#include "store/ads/last_interstitial_time.h"

namespace ExternalModules {

using services::AdKind;

AdmobController::AdmobController()
    : ID_InterstitialAds(game_settings::kAdsInterstitialUnit), ID_RewardAds(game_settings::kAdsRewardedVideoUnit) {}

void AdmobController::Awake() {
  SingletonPersistent<AdmobController>::Awake();
  // The string must match the one ShowInterstitial passes to Invoke, which finds the method by
  // this name.
  RegisterMethod("RetryShowInterstitial", &AdmobController::RetryShowInterstitial);
}

// ---- start and preloading ----

void AdmobController::DoInit() {
  // Initialisation finishes asynchronously, so the callback holds a reference it can test instead
  // of a raw this pointer.
  engine::Ref<AdmobController> self = this;
  services::MobileAds()->Initialize([self](const std::vector<services::MobileAdsAdapterStatus>& adapters) {
    AdmobController* admob = self.get();
    if (!admob) return;
    for (const auto& a : adapters)
      LogManager::Log("Adapter: " + a.name + (a.ready ? " is initialized." : " not ready."));
    admob->StartCoroutine(admob->PreloadInterstitialAfterWait(nullptr));
    admob->StartCoroutine(admob->PreloadRewardedAfterWait(nullptr));
  });
}

services::MobileAdRequest AdmobController::Request() const { return {{game_settings::kAdsTestDeviceId}}; }

// Builds the event table for one ad. Each handler that needs the controller looks it up first, so
// an event arriving after its destruction does nothing; opening and leaving are handled for
// interstitials, earning a reward for videos.
services::MobileAdHandlers AdmobController::HandlersFor(AdKind kind) {
  engine::Ref<AdmobController> self = this;
  services::MobileAdHandlers h;
  h.onLoaded = [self, kind] {
    if (AdmobController* a = self.get()) a->OnAdLoaded(kind);
  };
  h.onFailedToLoad = [self, kind](const std::string& message) {
    if (AdmobController* a = self.get()) a->OnAdFailedToLoad(kind, message);
  };
  h.onClosed = [self, kind] {
    AdmobController* a = self.get();
    if (!a) return;
    if (kind == AdKind::Interstitial) {
      a->OnInterstitialClosed();
    } else {
      a->OnRewardedClosed();
    }
  };
  if (kind == AdKind::Interstitial) {
    h.onOpening = [self] {
      if (AdmobController* a = self.get()) a->OnInterstitialOpening();
    };
    h.onLeavingApplication = [] { LogManager::Log("Admob interstitial: leaving the application"); };
  } else {
    h.onEarnedReward = [self](const services::MobileAdReward& reward) {
      AdmobController* a = self.get();
      if (!a) return;
      LogManager::Log("Admob reward: " + reward.type + " " + std::to_string(reward.amount));
      // Only recorded here; OnRewardedClosed passes the result on to the caller.
      a->isRewardedVideoRewarded = true;
    };
  }
  return h;
}

engine::Routine AdmobController::PreloadInterstitialAfterWait(std::function<void(bool)> callback) {
  co_await engine::WaitForSeconds{0.2};
  PreloadInterstitial(std::move(callback));
}

engine::Routine AdmobController::PreloadRewardedAfterWait(std::function<void(bool)> callback) {
  co_await engine::WaitForSeconds{0.2};
  PreloadRewarded(std::move(callback));
}

// Stores the load callback, replacing any earlier one, then makes sure a load is running. An
// existing ad that is not loaded is reused for the new request, while a loaded one is discarded
// for a new ad.
void AdmobController::PreloadInterstitial(std::function<void(bool)> callback) {
  callbackLoadInterstitialNormal = std::move(callback);
  if (preload_InterstitialAdNormal) {
    if (!preload_InterstitialAdNormal->IsLoaded()) {
      preload_InterstitialAdNormal->LoadAd(Request());
      return;
    }
    // Handlers are detached before the ad is destroyed, so its late events cannot be taken for
    // those of its replacement.
    preload_InterstitialAdNormal->SetHandlers({});
    preload_InterstitialAdNormal->Destroy();
    preload_InterstitialAdNormal.reset();
  }
  preload_InterstitialAdNormal = services::MobileAds()->CreateAd(AdKind::Interstitial, ID_InterstitialAds);
  preload_InterstitialAdNormal->SetHandlers(HandlersFor(AdKind::Interstitial));
  preload_InterstitialAdNormal->LoadAd(Request());
}

void AdmobController::PreloadRewarded(std::function<void(bool)> callback) {
  callbackLoadRewardVideoNormal = std::move(callback);
  if (preload_RewardedVideo_Normal) {
    // Unlike the interstitial path, a loaded video is kept and an unloaded one is replaced by a
    // new ad.
    if (preload_RewardedVideo_Normal->IsLoaded()) return;
    preload_RewardedVideo_Normal->SetHandlers({});
    preload_RewardedVideo_Normal.reset();
  }
  preload_RewardedVideo_Normal = services::MobileAds()->CreateAd(AdKind::RewardedVideo, ID_RewardAds);
  preload_RewardedVideo_Normal->SetHandlers(HandlersFor(AdKind::RewardedVideo));
  preload_RewardedVideo_Normal->LoadAd(Request());
}

void AdmobController::OnAdLoaded(AdKind kind) {
  const bool interstitial = kind == AdKind::Interstitial;
  // Works on a copy, because the callback may start another preload, which overwrites the stored
  // one while it is still running. The stored callback is not cleared, so it answers later load
  // results too until the next preload replaces it.
  auto callback = interstitial ? callbackLoadInterstitialNormal : callbackLoadRewardVideoNormal;
  if (callback) callback(true);
  (interstitial ? countRetryPreloadInterstitialNormal : countRetryPreloadRewardVideoNormal) = 0;
}

void AdmobController::OnAdFailedToLoad(AdKind kind, const std::string& message) {
  const bool interstitial = kind == AdKind::Interstitial;
  LogManager::Log(std::string("Admob ") + services::AdKindName(kind) + " failed to load: " + message);
  auto callback = interstitial ? callbackLoadInterstitialNormal : callbackLoadRewardVideoNormal;
  if (callback) callback(false);
  // The counter is not reset on failure, so each further failure in a row moves on to the next
  // delay.
  StartCoroutine(interstitial ? ReloadInterstitial() : ReloadRewarded());
}

namespace {
int RetryDelay(int& failuresInARow) {
  const auto& delays = AdmobController::TIME_TO_RETRY_PRELOAD;
  // The count selects the entry and stays at the last one once the table is used up: with three
  // entries, counts 0, 1, 2 and 3 select indices 0, 1, 2 and 2. A negative count is treated as 0.
  const int delay = delays[std::min<size_t>(static_cast<size_t>(std::max(failuresInARow, 0)), delays.size() - 1)];
  ++failuresInARow;
  return delay;
}
}  // namespace

engine::Routine AdmobController::ReloadInterstitial() {
  co_await engine::WaitForSeconds{static_cast<double>(RetryDelay(countRetryPreloadInterstitialNormal))};
  // Another preload may have succeeded during the wait, and its ad must not be thrown away. The
  // null callback also drops the earlier one, so a retry reports to nobody.
  if (!IsReady(preload_InterstitialAdNormal)) PreloadInterstitial(nullptr);
}

engine::Routine AdmobController::ReloadRewarded() {
  co_await engine::WaitForSeconds{static_cast<double>(RetryDelay(countRetryPreloadRewardVideoNormal))};
  if (!IsReady(preload_RewardedVideo_Normal)) PreloadRewarded(nullptr);
}

// ---- audio ----

void AdmobController::PauseAudio() {
  // A second pause before the matching resume is ignored, so the game audio is paused once.
  if (isMuteSound) return;
  isMuteSound = true;
  AdsSupport::PauseGameAudio();
}

void AdmobController::ResumeAudio() {
  isMuteSound = false;
  StartCoroutine(AdsSupport::ResumeGameAudioAtEndOfFrame());
}

// ---- interstitials ----

void AdmobController::ShowInterstitial(const std::string& AdPlace, std::function<void(bool)> showSuccess,
                                       std::function<void()> onOpen, std::function<void()> onFinish) {
  AdsSupport::TrackAdEvent(AdsEvents::Admob_ShowInterstitial_Call, AdPlace);
  InterstitialAdPlaceShowing = AdPlace;
  // The actions belong to this request, also when its interstitial comes with the retry.
  m_OnInterstitialOpen = std::move(onOpen);
  m_OnInterstitialFinish = std::move(onFinish);
  if (IsReady(preload_InterstitialAdNormal)) {
    // True means an interstitial was ready at the time of the call; the actual showing follows
    // later and can still fail.
    if (showSuccess) showSuccess(true);
    // The 1.5 seconds are an upper limit, since the coroutine started next closes the indicator
    // after 0.5.
    UIUtils::ShowLoadIndicator(1.5, nullptr, ADS_LOADING_SUFFIX);
    StartCoroutine(DelayedShowInterstitial(0.5));
    return;
  }
  StartCoroutine(PreloadInterstitialAfterWait(nullptr));
  // Gives the preload, which itself starts after 0.2 seconds, until the 3-second mark to deliver
  // an ad. The caller hears false right away even though this retry may still show one.
  Invoke("RetryShowInterstitial", 3);
  if (showSuccess) showSuccess(false);
}

// The single second attempt for a request whose ad was not ready. It uses the place and actions
// stored by ShowInterstitial and does not schedule itself again.
void AdmobController::RetryShowInterstitial() {
  if (IsReady(preload_InterstitialAdNormal)) {
    UIUtils::ShowLoadIndicator(1.5, nullptr, ADS_LOADING_SUFFIX);
    StartCoroutine(DelayedShowInterstitial(0.5));
    return;
  }
  AdsSupport::TrackAdEvent(AdsEvents::Admob_ShowInterstitial_Failure, InterstitialAdPlaceShowing);
}

engine::Routine AdmobController::DelayedShowInterstitial(double delay) {
  co_await engine::WaitForSeconds{delay};
  UIUtils::HideLoadIndicator(ADS_LOADING_SUFFIX);
  PauseAudio();
  co_await engine::WaitForSeconds{0.01};
  // Readiness is checked again because the state may have changed during the two waits. Audio is
  // already paused by now, so this exit has to resume it.
  if (!IsReady(preload_InterstitialAdNormal)) {
    AdsSupport::TrackAdEvent(AdsEvents::Admob_ShowInterstitial_Failure, InterstitialAdPlaceShowing);
    ResumeAudio();
    co_return;
  }
  LastInterstitialTime::Store(engine::DeviceClock::LocalNow());
  // Set before Show, so that a close event is accepted however soon it arrives;
  // OnInterstitialClosed ignores closes without this flag.
  interstitialShowing_ = true;
  preload_InterstitialAdNormal->Show();
  AdsSupport::TrackAdEvent(AdsEvents::Admob_ShowInterstitial_Success, InterstitialAdPlaceShowing);
  AdjustController::TrackEvent(AdjustController::EVENT_NAME_Admob_ShowInterstitial);
}

void AdmobController::OnInterstitialOpening() {
  AdsSupport::ResetPlaceCounter(InterstitialAdPlaceShowing);
  // The exchange empties the member before the call, so the action runs at most once per request
  // and may itself start a new one.
  if (auto onOpen = std::exchange(m_OnInterstitialOpen, nullptr)) onOpen();
}

void AdmobController::OnInterstitialClosed() {
  if (!interstitialShowing_) return;  // one close per interstitial shown
  interstitialShowing_ = false;
  if (auto onFinish = std::exchange(m_OnInterstitialFinish, nullptr))
    StartCoroutine(AdsSupport::AtEndOfFrame(std::move(onFinish)));
  ResumeAudio();
  LogManager::Log("Admob interstitial closed");
  StartCoroutine(PreloadInterstitialAfterWait(nullptr));
}

// ---- rewarded videos ----

bool AdmobController::ShowRewardedVideo(std::function<void(bool)> onFinish, const std::string& AdPlace,
                                        std::function<void(bool)> isCanShow) {
  AdsSupport::TrackAdEvent(AdsEvents::Admob_ShowRewardedVideo_Call, AdPlace);
  // Place and finish action travel together in a shared object, so the delayed and retry
  // coroutines keep their own request even if another call changes the members meanwhile.
  auto request = std::make_shared<RewardedRequest>(RewardedRequest{AdPlace, std::move(onFinish)});
  m_OnVideoFinish = request;
  UIUtils::ShowLoadIndicator(5, nullptr, ADS_LOADING_SUFFIX);
  RewardVideAdPlace = AdPlace;
  if (IsReady(preload_RewardedVideo_Normal)) {
    // Clears what an earlier video may have left behind, so that only a reward earned from here on
    // counts.
    isRewardedVideoRewarded = false;
    StartCoroutine(DelayedShowRewarded(0.5, request));
    return true;
  }
  if (isCanShow) isCanShow(false);
  StartCoroutine(PreloadRewardedAfterWait(nullptr));
  StartCoroutine(RetryShowAdsAfterLoading(request));
  return false;
}

// Polls once a second until a video is ready, then hands the request to DelayedShowRewarded. With
// the counter starting at 0 and one loop running, the tenth check is the last, about ten seconds
// after the request.
engine::Routine AdmobController::RetryShowAdsAfterLoading(std::shared_ptr<RewardedRequest> request) {
  while (true) {
    co_await engine::WaitForSeconds{1};
    LogManager::Log("RetryShowAdsAfterLoading " + std::to_string(countRetryShow));
    if (IsReady(preload_RewardedVideo_Normal)) {
      isRewardedVideoRewarded = false;
      StartCoroutine(DelayedShowRewarded(0.5, request));
      co_return;
    }
    if (countRetryShow >= 9) break;
    ++countRetryShow;
  }
  // No completion: the caller's screen stays as it is; the busy indicator has closed itself.
  AdsSupport::TrackAdEvent(AdsEvents::Admob_ShowRewardedVideo_Failure, request->place);
}

engine::Routine AdmobController::DelayedShowRewarded(double delay, std::shared_ptr<RewardedRequest> request) {
  countRetryShow = 0;
  co_await engine::WaitForSeconds{delay};
  UIUtils::HideLoadIndicator(ADS_LOADING_SUFFIX);
  PauseAudio();
  co_await engine::WaitForSeconds{0.01};
  if (!IsReady(preload_RewardedVideo_Normal)) {
    ResumeAudio();
    co_return;
  }
  // Recorded before Show, because OnRewardedClosed needs it to find the caller and treats a close
  // without it as a duplicate.
  showingRequest_ = request;
  RewardVideAdPlace = request->place;
  preload_RewardedVideo_Normal->Show();
  AdsSupport::TrackAdEvent(AdsEvents::Admob_ShowRewardedVideo_Success, request->place);
  AdjustController::TrackEvent(AdjustController::EVENT_NAME_Admob_ShowRewardedVideo);
  GameAnalytics::SetCountAds();
}

void AdmobController::OnRewardedClosed() {
  std::shared_ptr<RewardedRequest> request = std::exchange(showingRequest_, nullptr);
  if (!request) return;  // one close per video shown
  if (request->onFinish) {
    engine::Ref<AdmobController> self = this;
    // The result is delivered at the end of the frame and the flag is read only then, so a reward
    // event that comes just after the close still counts. The flag is cleared before the action
    // runs, which lets that action request another video.
    StartCoroutine(AdsSupport::AtEndOfFrame([self, request] {
      AdmobController* a = self.get();
      if (!a) return;
      auto done = request->Take();
      const bool rewarded = a->isRewardedVideoRewarded;
      a->isRewardedVideoRewarded = false;
      if (done) done(rewarded);
    }));
  }
  // Without a finish action nothing here clears the flag; the next request resets it before its
  // video is shown.
  if (isRewardedVideoRewarded) {
    AdsSupport::TrackAdEvent(AdsEvents::Admob_ShowRewardedVideo_Rewarded, request->place);
    AdjustController::TrackEvent(AdjustController::EVENT_NAME_Admob_ShowRewardedVideo_Rewarded);
  } else {
    AdsSupport::TrackAdEvent(AdsEvents::Admob_ShowRewardedVideo_Close, request->place);
  }
  LogManager::Log("Admob rewarded video closed");
  StartCoroutine(PreloadRewardedAfterWait(nullptr));
  ResumeAudio();
}

}  // namespace ExternalModules
