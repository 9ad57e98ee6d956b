#pragma once

#include <memory>

#include "platform/services/ads/mobile_ads_network.h"
#include "platform/services/events_log.h"

namespace services {

// Timing of the ad networks' stand-ins on this machine.
struct StandInAdSettings {
  double loadDelaySeconds = 1;  // a load succeeds after this
  double adSeconds = 5;         // a shown ad lasts this
};

// The mobile-ads network on this machine: nothing is contacted. Start-up
// reports one ready adapter at the next frame, every load succeeds after
// the load delay, and a shown ad is the full-screen overlay (AdOverlay): a
// rewarded video earns its reward when it runs to its end. Each step is
// appended to the events log (never the ad units).
class DesktopMobileAdsNetwork final : public IMobileAdsNetwork {
 public:
  DesktopMobileAdsNetwork(StandInAdSettings settings, std::shared_ptr<EventsLog> log);

  void Initialize(std::function<void(const std::vector<MobileAdsAdapterStatus>&)> done) override;
  std::shared_ptr<IMobileAd> CreateAd(AdKind kind, const std::string& adUnitId) override;

 private:
  StandInAdSettings settings_;
  std::shared_ptr<EventsLog> log_;
};

// A record of the ad stand-ins in the events log: {"network", "kind", "step"}.
void LogAdStep(EventsLog* log, const char* network, AdKind kind, const char* step);

}  // namespace services
