#pragma once

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "platform/services/ads/mobile_ads_network.h"

namespace services {

// One ad object of the fake mobile-ads network.
class FakeMobileAd final : public IMobileAd, public std::enable_shared_from_this<FakeMobileAd> {
 public:
  FakeMobileAd(class FakeMobileAdsNetwork* network, AdKind kind, std::string adUnitId)
      : network_(network), kind_(kind), adUnitId_(std::move(adUnitId)) {}

  AdKind kind() const override { return kind_; }
  void SetHandlers(MobileAdHandlers handlers) override { handlers_ = std::move(handlers); }
  void LoadAd(const MobileAdRequest& request) override;
  bool IsLoaded() const override { return loaded_; }
  void Show() override;
  void Destroy() override;

  const std::string& adUnitId() const { return adUnitId_; }
  bool destroyed() const { return destroyed_; }
  bool loadPending() const { return loadPending_; }
  bool hasHandlers() const { return static_cast<bool>(handlers_.onLoaded); }
  const MobileAdHandlers& handlers() const { return handlers_; }

  // The network's report of a load that was asked for.
  void FinishLoad(bool succeeds, const std::string& message);
  // The loaded ad goes stale (expired) without a notice.
  void Expire() { loaded_ = false; }

 private:
  FakeMobileAdsNetwork* network_;
  AdKind kind_;
  std::string adUnitId_;
  MobileAdHandlers handlers_;
  bool loaded_ = false;
  bool loadPending_ = false;
  bool destroyed_ = false;
};

// A scriptable mobile-ads network for tests. Loads either follow the script
// of their kind (result and delay in real time) or wait for the test to
// complete them; a shown ad reports opening, reward and closing only when
// the test says so (as often as it says so, like a network that reports
// twice). Start-up completes at the next frame unless held.
class FakeMobileAdsNetwork final : public IMobileAdsNetwork, public std::enable_shared_from_this<FakeMobileAdsNetwork> {
 public:
  struct ScriptedLoad {
    bool succeeds = true;
    double delaySeconds = 0;  // 0: at the next frame
    std::string message = "No fill";
  };
  struct LoadRecord {
    AdKind kind;
    double time;  // real seconds since the engine started
    std::vector<std::string> testDeviceIds;
  };
  struct ShowRecord {
    AdKind kind;
    double time;
  };

  // Script
  bool holdInitialize = false;
  std::vector<MobileAdsAdapterStatus> adapters = {{"FakeAdapter", true}, {"SleepyAdapter", false}};
  void ScriptLoads(AdKind kind, std::vector<ScriptedLoad> loads);
  bool CompleteInitialize();
  // Completes the pending load of the newest ad of `kind`; false when none is pending.
  bool CompleteLoad(AdKind kind, bool succeeds = true, const std::string& message = "No fill");
  // Notifications of the last shown ad of `kind`; false when none was shown.
  bool Open(AdKind kind);
  bool EarnReward();
  bool Close(AdKind kind);
  // Opening, reward (when `rewarded`) and closing of the last shown video.
  bool PlayRewarded(bool rewarded);

  // What happened
  int initializeCalls() const { return initializeCalls_; }
  const std::vector<LoadRecord>& loads() const { return loads_; }
  std::vector<double> LoadTimes(AdKind kind) const;
  const std::vector<ShowRecord>& shows() const { return shows_; }
  const std::vector<std::shared_ptr<FakeMobileAd>>& ads() const { return ads_; }
  // The newest ad object of `kind`, or nothing.
  FakeMobileAd* Newest(AdKind kind) const;

  void Initialize(std::function<void(const std::vector<MobileAdsAdapterStatus>&)> done) override;
  std::shared_ptr<IMobileAd> CreateAd(AdKind kind, const std::string& adUnitId) override;

 private:
  friend class FakeMobileAd;
  void OnLoad(FakeMobileAd& ad, const MobileAdRequest& request);
  void OnShow(FakeMobileAd& ad);

  int initializeCalls_ = 0;
  std::function<void(const std::vector<MobileAdsAdapterStatus>&)> pendingInit_;
  std::deque<ScriptedLoad> scripts_[2];
  std::vector<LoadRecord> loads_;
  std::vector<ShowRecord> shows_;
  std::vector<std::shared_ptr<FakeMobileAd>> ads_;
  std::shared_ptr<FakeMobileAd> lastShown_[2];
};

}  // namespace services
