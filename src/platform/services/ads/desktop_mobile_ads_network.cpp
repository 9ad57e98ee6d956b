/*
 * Gives each created ad its own loaded and destroyed state, driven by timers and the overlay.
 * LoadAd marks the ad loaded after the delay, Show spends that and reports opening, and the
 * overlay's end reports the reward and closing. An ad copies the settings and shares the log, so
 * it does not depend on the network object that created it. Delayed callbacks hold the ad weakly
 * and stop if it is gone or destroyed.
 */
#include "platform/services/ads/desktop_mobile_ads_network.h"

#include "platform/services/ads/ad_overlay.h"
#include "platform/services/ads/ad_stand_in_host.h"
#include "platform/services/main_thread_delivery.h"

namespace services {

namespace {

constexpr const char* kNetwork = "mobile-ads";

class DesktopMobileAd final : public IMobileAd, public std::enable_shared_from_this<DesktopMobileAd> {
 public:
  DesktopMobileAd(AdKind kind, StandInAdSettings settings, std::shared_ptr<EventsLog> log)
      : kind_(kind), settings_(settings), log_(std::move(log)) {}

  AdKind kind() const override { return kind_; }
  void SetHandlers(MobileAdHandlers handlers) override { handlers_ = std::move(handlers); }
  bool IsLoaded() const override { return loaded_; }

  void LoadAd(const MobileAdRequest&) override {
    if (destroyed_) return;
    LogAdStep(log_.get(), kNetwork, kind_, "load");
    std::weak_ptr<DesktopMobileAd> weak = weak_from_this();
    // Overlapping loads are not merged: two calls within the delay start two timers, and each logs
    // "loaded" and calls onLoaded.
    AdStandInHost::Current().After(settings_.loadDelaySeconds, [weak] {
      auto self = weak.lock();
      if (!self || self->destroyed_) return;
      self->loaded_ = true;
      LogAdStep(self->log_.get(), kNetwork, self->kind_, "loaded");
      if (auto h = self->handlers_.onLoaded) h();
    });
  }

  void Show() override {
    if (destroyed_ || !loaded_) return;
    // Cleared before the overlay appears, so a second Show does nothing until another load
    // completes.
    loaded_ = false;
    LogAdStep(log_.get(), kNetwork, kind_, "show");
    std::weak_ptr<DesktopMobileAd> weak = weak_from_this();
    DeliverOnMainThread([weak] {
      auto self = weak.lock();
      if (self && !self->destroyed_)
        if (auto h = self->handlers_.onOpening) h();
    });
    AdOverlay::Show(kind_, settings_.adSeconds, [weak](bool watchedToEnd) {
      auto self = weak.lock();
      if (!self || self->destroyed_) return;
      // Only a rewarded video that ran to its end earns the reward, and it is reported before
      // closing; an interstitial goes straight to onClosed.
      if (watchedToEnd && self->kind_ == AdKind::RewardedVideo) {
        LogAdStep(self->log_.get(), kNetwork, self->kind_, "rewarded");
        if (auto h = self->handlers_.onEarnedReward) h({"reward", 1});
      }
      LogAdStep(self->log_.get(), kNetwork, self->kind_, watchedToEnd ? "closed" : "closed_early");
      if (auto h = self->handlers_.onClosed) h();
    });
  }

  void Destroy() override {
    // Timers and an open overlay are not cancelled; their callbacks see this flag and return, so
    // an ad destroyed while showing leaves no "closed" record.
    destroyed_ = true;
    loaded_ = false;
    handlers_ = {};
  }

 private:
  AdKind kind_;
  StandInAdSettings settings_;
  std::shared_ptr<EventsLog> log_;
  MobileAdHandlers handlers_;
  bool loaded_ = false;
  bool destroyed_ = false;
};

}  // namespace

void LogAdStep(EventsLog* log, const char* network, AdKind kind, const char* step) {
  // A null log switches recording off, so callers pass their pointer unchecked.
  if (!log) return;
  json::Value record = json::Value::object();
  record["network"] = network;
  record["kind"] = AdKindName(kind);
  record["step"] = step;
  log->Append("ads", record);
}

DesktopMobileAdsNetwork::DesktopMobileAdsNetwork(StandInAdSettings settings, std::shared_ptr<EventsLog> log)
    : settings_(settings), log_(std::move(log)) {}

void DesktopMobileAdsNetwork::Initialize(std::function<void(const std::vector<MobileAdsAdapterStatus>&)> done) {
  if (!done) return;
  DeliverOnMainThread([done = std::move(done)] { done({{"DesktopStandIn", true}}); });
}

std::shared_ptr<IMobileAd> DesktopMobileAdsNetwork::CreateAd(AdKind kind, const std::string&) {
  // Shared ownership is required here, because the ad's callbacks reach it through weak_from_this.
  return std::make_shared<DesktopMobileAd>(kind, settings_, log_);
}

}  // namespace services
