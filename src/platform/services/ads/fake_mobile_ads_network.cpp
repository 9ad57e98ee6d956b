/*
 * Ads pass their loads and shows to the network, which records them with the real time and decides
 * how they end. A load takes the next scripted result of its kind, delivered through
 * AdStandInHost, or stays pending until CompleteLoad. The last shown ad of each kind is
 * remembered, and Open, EarnReward and Close call its handlers directly.
 */
#include "platform/services/ads/fake_mobile_ads_network.h"

#include "platform/engine/time.h"
#include "platform/services/ads/ad_stand_in_host.h"
#include "platform/services/main_thread_delivery.h"

namespace services {

namespace {
// Index into the two-element arrays for scripts and last shown ads; every kind other than
// Interstitial uses slot 1.
int Slot(AdKind kind) { return kind == AdKind::Interstitial ? 0 : 1; }
}  // namespace

void FakeMobileAd::LoadAd(const MobileAdRequest& request) {
  if (destroyed_) return;
  // Set before the network hears of the load, because FinishLoad ignores a report when none is
  // pending.
  loadPending_ = true;
  network_->OnLoad(*this, request);
}

void FakeMobileAd::FinishLoad(bool succeeds, const std::string& message) {
  // One report settles the ad: if two loads overlap, the first result clears the pending flag and
  // the second is ignored.
  if (destroyed_ || !loadPending_) return;
  loadPending_ = false;
  // A failed reload also clears an ad that was loaded before.
  loaded_ = succeeds;
  if (succeeds) {
    if (auto h = handlers_.onLoaded) h();
  } else if (auto h = handlers_.onFailedToLoad) {
    h(message);
  }
}

void FakeMobileAd::Show() {
  if (destroyed_ || !loaded_) return;
  loaded_ = false;
  network_->OnShow(*this);
}

void FakeMobileAd::Destroy() {
  destroyed_ = true;
  loaded_ = false;
  loadPending_ = false;
  handlers_ = {};
}

void FakeMobileAdsNetwork::ScriptLoads(AdKind kind, std::vector<ScriptedLoad> loads) {
  for (auto& l : loads) scripts_[Slot(kind)].push_back(std::move(l));
}

bool FakeMobileAdsNetwork::CompleteInitialize() {
  if (!pendingInit_) return false;
  // The callback is taken out and the member cleared before the call, so done may call Initialize
  // again without its new callback being wiped.
  auto done = std::move(pendingInit_);
  pendingInit_ = nullptr;
  done(adapters);
  return true;
}

bool FakeMobileAdsNetwork::CompleteLoad(AdKind kind, bool succeeds, const std::string& message) {
  // Only the newest ad of the kind is considered; an older one with a pending load is not reached.
  FakeMobileAd* ad = Newest(kind);
  if (!ad || !ad->loadPending()) return false;
  ad->FinishLoad(succeeds, message);
  return true;
}

bool FakeMobileAdsNetwork::Open(AdKind kind) {
  // The local shared_ptr keeps the ad alive while its handler runs. A destroyed ad has empty
  // handlers, yet the result is still true.
  auto ad = lastShown_[Slot(kind)];
  if (!ad) return false;
  if (auto h = ad->handlers().onOpening) h();
  return true;
}

bool FakeMobileAdsNetwork::EarnReward() {
  auto ad = lastShown_[Slot(AdKind::RewardedVideo)];
  if (!ad) return false;
  if (auto h = ad->handlers().onEarnedReward) h({"coins", 1});
  return true;
}

bool FakeMobileAdsNetwork::Close(AdKind kind) {
  auto ad = lastShown_[Slot(kind)];
  if (!ad) return false;
  if (auto h = ad->handlers().onClosed) h();
  return true;
}

bool FakeMobileAdsNetwork::PlayRewarded(bool rewarded) {
  if (!Open(AdKind::RewardedVideo)) return false;
  if (rewarded) EarnReward();
  return Close(AdKind::RewardedVideo);
}

std::vector<double> FakeMobileAdsNetwork::LoadTimes(AdKind kind) const {
  std::vector<double> times;
  for (const auto& l : loads_)
    if (l.kind == kind) times.push_back(l.time);
  return times;
}

FakeMobileAd* FakeMobileAdsNetwork::Newest(AdKind kind) const {
  for (auto it = ads_.rbegin(); it != ads_.rend(); ++it)
    if ((*it)->kind() == kind) return it->get();
  return nullptr;
}

void FakeMobileAdsNetwork::Initialize(std::function<void(const std::vector<MobileAdsAdapterStatus>&)> done) {
  ++initializeCalls_;
  // A second call before completion replaces the first callback, which is then not called.
  pendingInit_ = std::move(done);
  if (holdInitialize) return;
  std::weak_ptr<FakeMobileAdsNetwork> weak = weak_from_this();
  DeliverOnMainThread([weak] {
    if (auto self = weak.lock()) self->CompleteInitialize();
  });
}

std::shared_ptr<IMobileAd> FakeMobileAdsNetwork::CreateAd(AdKind kind, const std::string& adUnitId) {
  // The ad keeps a plain pointer to this network, so the network must outlive any LoadAd or Show
  // on it.
  auto ad = std::make_shared<FakeMobileAd>(this, kind, adUnitId);
  ads_.push_back(ad);
  return ad;
}

void FakeMobileAdsNetwork::OnLoad(FakeMobileAd& ad, const MobileAdRequest& request) {
  loads_.push_back({ad.kind(), engine::Time::realtimeSinceStartup(), request.testDeviceIds});
  auto& script = scripts_[Slot(ad.kind())];
  if (script.empty()) return;  // the test completes it
  // Each load uses up one entry. With a failure at 0 s and a success at 2 s scripted, the first
  // load fails at the next frame, the second succeeds after 2 s and a third waits for
  // CompleteLoad.
  ScriptedLoad next = script.front();
  script.pop_front();
  std::weak_ptr<FakeMobileAd> weak = ad.weak_from_this();
  AdStandInHost::Current().After(next.delaySeconds, [weak, next] {
    if (auto a = weak.lock()) a->FinishLoad(next.succeeds, next.message);
  });
}

void FakeMobileAdsNetwork::OnShow(FakeMobileAd& ad) {
  shows_.push_back({ad.kind(), engine::Time::realtimeSinceStartup()});
  // Holding the ad here lets a test send its notifications after the code under test has let go of
  // it.
  lastShown_[Slot(ad.kind())] = ad.shared_from_this();
}

}  // namespace services
