/*
 * Shows interstitials and rewarded videos through the mediation network and turns its callbacks
 * into audio changes, analytics and caller completions. initSDK registers the handlers, so it has
 * to run before a show for the open, close and reward callbacks to arrive. An interstitial goes
 * through a short delayed routine, with one retry when none is ready, while a rewarded video is
 * shown at once or refused. Completions are held as members or in the request being shown, taken
 * out when the ad ends, and run at the end of that frame.
 */
#include "store/ads/ironsource_ads_controller.h"

#include <exception>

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

// The built-in key stands until DoStart overwrites it with the configured one, just before calling
// initSDK.
IronsourceAdsController::IronsourceAdsController() : IRONSOURCE_APP_KEY(game_settings::kAdsMediationAppKey) {}

void IronsourceAdsController::Awake() {
  SingletonPersistent<IronsourceAdsController>::Awake();
  // Invoke in ShowInterstitial refers to the method by this string, so the two spellings must stay
  // the same.
  RegisterMethod("RetryShowInterstitial", &IronsourceAdsController::RetryShowInterstitial);
}

void IronsourceAdsController::initSDK() {
  auto network = services::MediationAds();
  // Setup and handler registration happen on the first call only; a repeated call goes straight to
  // the integration check.
  if (!inited) {
    network->Init(IRONSOURCE_APP_KEY, {services::AdKind::Interstitial, services::AdKind::RewardedVideo});
    inited = true;
    // The handlers are handed over to the network and may be called after this object is gone, so
    // they go through the Ref and do nothing when it is empty.
    engine::Ref<IronsourceAdsController> self = this;
    services::MediationAdsHandlers h;
    h.onInterstitialOpened = [self] {
      if (auto* a = self.get()) a->OnInterstitialOpened();
    };
    h.onInterstitialClosed = [self] {
      if (auto* a = self.get()) a->OnInterstitialClosed();
    };
    h.onRewardedOpened = [self] {
      if (self.get()) AdsSupport::PauseGameAudio();
    };
    h.onRewardedClosed = [self] {
      if (auto* a = self.get()) a->OnRewardedClosed();
    };
    h.onRewarded = [self](const std::string&) {
      // Only noted here; the caller hears of the reward after the video has closed.
      if (auto* a = self.get()) a->rewardedDidGiven = true;
    };
    h.onRewardedShowFailed = [self](const std::string& message) {
      if (auto* a = self.get()) a->OnRewardedShowFailed(message);
    };
    network->SetHandlers(std::move(h));
  }
  network->ValidateIntegration();
}

void IronsourceAdsController::OnApplicationPause(bool paused) {
  try {
    services::MediationAds()->OnApplicationPause(paused);
  } catch (const std::exception& e) {
    LogManager::LogError(std::string("IronsourceAdsController OnApplicationPause: ") + e.what());
  }
}

void IronsourceAdsController::ResumeAudio() { StartCoroutine(AdsSupport::ResumeGameAudioAtEndOfFrame()); }

// ---- interstitials ----

void IronsourceAdsController::ShowInterstitial(std::function<void()> action, const std::string& AdPlace) {
  InterstitialAdName = AdPlace;
  AdsSupport::TrackAdEvent(AdsEvents::IR_ShowInterstitial_Call, InterstitialAdName);
  InterstitialAdPlaceShowing = AdPlace;
  // The close action belongs to this request only.
  m_OnInterstitialFinish = std::move(action);
  if (services::MediationAds()->IsInterstitialReady()) {
    UIUtils::ShowLoadIndicator(1.5, nullptr, ADS_LOADING_SUFFIX);
    StartCoroutine(DelayedShowInterstitial(0.5));
    return;
  }
  // Nothing is ready, so a load is started and checked a single time, 3 s later.
  services::MediationAds()->LoadInterstitial();
  Invoke("RetryShowInterstitial", 3);
}

void IronsourceAdsController::RetryShowInterstitial() {
  if (services::MediationAds()->IsInterstitialReady()) {
    UIUtils::ShowLoadIndicator(1.5, nullptr, ADS_LOADING_SUFFIX);
    StartCoroutine(DelayedShowInterstitial(0.5));
    return;
  }
  // The retry ends here: no further load or check is scheduled, and the close action is not run.
  AdsSupport::TrackAdEvent(AdsEvents::IR_ShowInterstitial_Failure, InterstitialAdName);
}

engine::Routine IronsourceAdsController::DelayedShowInterstitial(double delay) {
  co_await engine::WaitForSeconds{delay};
  UIUtils::HideLoadIndicator(ADS_LOADING_SUFFIX);
  AdsSupport::PauseGameAudio();
  co_await engine::WaitForSeconds{0.01};
  // The time is taken at the show, not at the close, so the ad's own length counts towards the
  // gap: with min_seconds 60, a 20 s ad leaves 40 s to wait after it.
  LastInterstitialTime::Store(engine::DeviceClock::LocalNow());
  // Set before the show call, so that OnInterstitialClosed accepts the close whenever it comes.
  interstitialShowing_ = true;
  services::MediationAds()->ShowInterstitial(InterstitialAdName);
  AdsSupport::TrackAdEvent(AdsEvents::IR_ShowInterstitial_Success, InterstitialAdName);
  AdjustController::TrackEvent(AdjustController::EVENT_NAME_IR_ShowInterstitial);
}

void IronsourceAdsController::OnInterstitialOpened() {
  AdsSupport::ResetPlaceCounter(InterstitialAdPlaceShowing);
  AdsSupport::PauseGameAudio();
}

void IronsourceAdsController::OnInterstitialClosed() {
  if (!interstitialShowing_) return;  // one close per interstitial shown
  interstitialShowing_ = false;
  UIUtils::HideLoadIndicator(ADS_LOADING_SUFFIX);
  ResumeAudio();
  if (auto action = std::exchange(m_OnInterstitialFinish, nullptr))
    StartCoroutine(AdsSupport::AtEndOfFrame(std::move(action)));
  // Loads the next interstitial now, so that a later request can find one ready without the 3 s
  // retry.
  services::MediationAds()->LoadInterstitial();
}

// ---- rewarded videos ----

void IronsourceAdsController::showRewardVideo(std::function<void(bool)> action, const std::string& AdPlace,
                                              std::function<void(bool)> isCanShow) {
  auto request = std::make_shared<RewardedRequest>(RewardedRequest{AdPlace, std::move(action)});
  m_OnVideoFinish = request;
  RewardVideAdPlace = AdPlace;
  AdsSupport::TrackAdEvent(AdsEvents::IRS_ShowRewardedVideo_Call, AdPlace);
  auto network = services::MediationAds();
  // A refused request leaves showingRequest_ alone, so a video already on screen still answers its
  // own caller.
  if (!network->IsRewardedVideoAvailable()) {
    LogManager::Log("Ads not available now");
    AdsSupport::TrackAdEvent(AdsEvents::IRS_ShowRewardedVideo_NoAds, AdPlace);
    if (isCanShow) isCanShow(false);
    return;
  }
  UIUtils::ShowLoadIndicator(3, nullptr, ADS_LOADING_SUFFIX);
  // The request is recorded and the old reward cleared before the network is called, so its
  // callbacks find the right request and a reward from an earlier video cannot leak into this one.
  showingRequest_ = request;
  rewardedDidGiven = false;
  network->ShowRewardedVideo(AdPlace);
  AdjustController::TrackEvent(AdjustController::EVENT_NAME_IRS_ShowRewardedVideo);
  AdsSupport::TrackAdEvent(AdsEvents::IRS_ShowRewardedVideo_Sucess, AdPlace);
}

void IronsourceAdsController::OnRewardedClosed() {
  std::shared_ptr<RewardedRequest> request = std::exchange(showingRequest_, nullptr);
  if (!request) return;  // one close per video shown
  UIUtils::HideLoadIndicator(ADS_LOADING_SUFFIX);
  ResumeAudio();
  if (request->onFinish) {
    engine::Ref<IronsourceAdsController> self = this;
    // The flag is read and cleared at the end of the frame, so a reward reported after the close
    // but within the same frame still reaches the caller as true.
    StartCoroutine(AdsSupport::AtEndOfFrame([self, request] {
      IronsourceAdsController* a = self.get();
      if (!a) return;
      auto done = request->Take();
      const bool rewarded = a->rewardedDidGiven;
      a->rewardedDidGiven = false;
      if (!done) return;
      done(rewarded);
      // This network counts a watched video once its caller has been answered.
      GameAnalytics::SetCountAds();
    }));
  }
  // Uses the flag as it stands at the close; the routine above has not cleared it yet, because it
  // waits for the end of the frame first.
  if (rewardedDidGiven) {
    AdsSupport::TrackAdEvent(AdsEvents::IRS_ShowRewardedVideo_Rewarded, request->place);
    AdjustController::TrackEvent(AdjustController::EVENT_NAME_IRS_ShowRewardedVideo_Rewarded);
  } else {
    AdsSupport::TrackAdEvent(AdsEvents::IRS_ShowRewardedVideo_Close, request->place);
  }
}

void IronsourceAdsController::OnRewardedShowFailed(const std::string& message) {
  UIUtils::HideLoadIndicator(ADS_LOADING_SUFFIX);
  LogManager::Log("Rewarded video failed to show: " + message);
  // Emptying showingRequest_ makes OnRewardedClosed ignore a close that follows the failure, so
  // the caller hears false once and no close event is sent.
  std::shared_ptr<RewardedRequest> request = std::exchange(showingRequest_, nullptr);
  if (!request || !request->onFinish) return;
  StartCoroutine(AdsSupport::AtEndOfFrame([request] {
    if (auto done = request->Take()) done(false);
  }));
}

}  // namespace ExternalModules
