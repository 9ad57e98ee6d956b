/*
 * Plays a mediation network locally with a ready and a loading flag per ad kind. A load waits on
 * AdStandInHost and then turns loading into ready; a show spends the ready flag, posts the opened
 * notification and puts up an AdOverlay whose end sends the reward and closed notifications. The
 * end of a rewarded video starts the next load if Init asked for that kind. Callbacks hold the
 * network weakly, so it must be owned by a shared_ptr, and those still pending do nothing once it
 * is gone.
 */
#include "platform/services/ads/desktop_mediation_ads_network.h"

#include <algorithm>

#include "platform/core/log.h"
#include "platform/services/ads/ad_overlay.h"
#include "platform/services/ads/ad_stand_in_host.h"
#include "platform/services/main_thread_delivery.h"

namespace services {

namespace {
constexpr const char* kNetwork = "mediation";
}

DesktopMediationAdsNetwork::DesktopMediationAdsNetwork(StandInAdSettings settings, std::shared_ptr<EventsLog> log)
    : settings_(settings), log_(std::move(log)) {}

void DesktopMediationAdsNetwork::Init(const std::string&, const std::vector<AdKind>& kinds) {
  inited_ = true;
  rewardedWanted_ = std::find(kinds.begin(), kinds.end(), AdKind::RewardedVideo) != kinds.end();
  if (rewardedWanted_) LoadLater(AdKind::RewardedVideo);
}

void DesktopMediationAdsNetwork::ValidateIntegration() {
  engine::Log::Info(inited_ ? "Ad network stand-in (mediation): integration is complete"
                            : "Ad network stand-in (mediation): not initialised");
}

void DesktopMediationAdsNetwork::LoadInterstitial() {
  // A request made before Init is dropped, not queued.
  if (inited_) LoadLater(AdKind::Interstitial);
}

void DesktopMediationAdsNetwork::LoadLater(AdKind kind) {
  bool& ready = kind == AdKind::Interstitial ? interstitialReady_ : rewardedReady_;
  bool& loading = kind == AdKind::Interstitial ? interstitialLoading_ : rewardedLoading_;
  // At most one load per kind is pending, and a ready ad is not loaded again, so repeated requests
  // add neither timers nor log records.
  if (ready || loading) return;
  loading = true;
  LogAdStep(log_.get(), kNetwork, kind, "load");
  std::weak_ptr<DesktopMediationAdsNetwork> weak = weak_from_this();
  AdStandInHost::Current().After(settings_.loadDelaySeconds, [weak, kind] {
    auto self = weak.lock();
    if (!self) return;
    (kind == AdKind::Interstitial ? self->interstitialLoading_ : self->rewardedLoading_) = false;
    (kind == AdKind::Interstitial ? self->interstitialReady_ : self->rewardedReady_) = true;
    LogAdStep(self->log_.get(), kNetwork, kind, "loaded");
  });
}

void DesktopMediationAdsNetwork::ShowInterstitial(const std::string& placement) {
  if (!interstitialReady_) return;
  // Spent before presenting, so another show returns at the check above until a new load has
  // finished.
  interstitialReady_ = false;
  Present(AdKind::Interstitial, placement);
}

void DesktopMediationAdsNetwork::ShowRewardedVideo(const std::string& placement) {
  std::weak_ptr<DesktopMediationAdsNetwork> weak = weak_from_this();
  if (!rewardedReady_) {
    // The failure is posted rather than called here, so the handler does not run inside the
    // caller's ShowRewardedVideo.
    DeliverOnMainThread([weak] {
      if (auto self = weak.lock())
        if (auto h = self->handlers_.onRewardedShowFailed) h("no video loaded");
    });
    return;
  }
  rewardedReady_ = false;
  Present(AdKind::RewardedVideo, placement);
}

void DesktopMediationAdsNetwork::Present(AdKind kind, const std::string& placement) {
  LogAdStep(log_.get(), kNetwork, kind, "show");
  std::weak_ptr<DesktopMediationAdsNetwork> weak = weak_from_this();
  DeliverOnMainThread([weak, kind] {
    auto self = weak.lock();
    if (!self) return;
    // The handler is copied out first, so it may replace the handlers while it runs without
    // destroying itself.
    auto h = kind == AdKind::Interstitial ? self->handlers_.onInterstitialOpened : self->handlers_.onRewardedOpened;
    if (h) h();
  });
  AdOverlay::Show(kind, settings_.adSeconds, [weak, kind, placement](bool watchedToEnd) {
    auto self = weak.lock();
    if (!self) return;
    if (kind == AdKind::Interstitial) {
      LogAdStep(self->log_.get(), kNetwork, kind, watchedToEnd ? "closed" : "closed_early");
      if (auto h = self->handlers_.onInterstitialClosed) h();
      return;
    }
    // The reward goes out before the closed notification. With a 5 s ad closed at 3 s, onRewarded
    // is skipped, "closed_early" is logged and onRewardedClosed still runs.
    if (watchedToEnd) {
      LogAdStep(self->log_.get(), kNetwork, kind, "rewarded");
      if (auto h = self->handlers_.onRewarded) h(placement);
    }
    LogAdStep(self->log_.get(), kNetwork, kind, watchedToEnd ? "closed" : "closed_early");
    if (auto h = self->handlers_.onRewardedClosed) h();
    // The network loads the next video by itself.
    if (self->rewardedWanted_) self->LoadLater(AdKind::RewardedVideo);
  });
}

}  // namespace services
