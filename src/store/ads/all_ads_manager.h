#pragma once

#include <functional>
#include <string>

#include "foundation/singleton/singleton_persistent.h"

namespace ExternalModules {

// The one entry to ads for every screen. Once the remote configuration has
// arrived it starts the network of the run, then forwards rewarded videos
// to it and lets an interstitial through only when the gate allows it.
// Every request names a placement ("GameWinX2", "Pause", ...).
class AllAdsManager : public SingletonPersistent<AllAdsManager> {
 public:
  // The network of the run: 1 until the ad layer starts; 3 selects the
  // mobile-ads network, any other value the mediation network.
  int MediationType = 1;

  // Starts the ad network chosen by the held ad configuration; called only by
  // the remote-configuration facade after a completed fetch.
  void DoStart();

  using RewardedDone = std::function<void(bool rewarded)>;
  using CanShow = std::function<void(bool canShow)>;
  // Shows a rewarded video for `AdPlace`. `onFinish` runs once per video
  // shown, at the end of the frame in which it closed: true when the reward
  // was earned, false when it was closed early or failed while showing.
  // When no video can be shown it does not run, and `isCanShow` (when
  // given) hears false at once; the mobile-ads network keeps looking for
  // ten seconds and may still show one. The result is read by no caller.
  bool ShowRewardedVideo(RewardedDone onFinish, const std::string& AdPlace, CanShow isCanShow);

  // Shows an interstitial for `AdPlace` when the gate allows one; nothing is
  // promised to the caller. With the mobile-ads network `showSuccess` hears
  // at once whether one was ready and `onOpen` runs when it opens; `onFinish`
  // runs when it closes.
  void ShowInterstitial(const std::string& AdPlace, std::function<void(bool)> showSuccess = nullptr,
                        std::function<void()> onOpen = nullptr, std::function<void()> onFinish = nullptr);

  // The interstitial gate: hotel 1's level, no pack ever bought, the
  // placement's rule, its opportunity counter (raised here, stored at once)
  // and the time since the last interstitial.
  bool CheckShowInterstitialByAdsPlace(const std::string& AdPlace);
  // The time-gap part of the gate: at least `min_seconds` whole seconds
  // since the last interstitial (none, or an unreadable time: allowed).
  bool checkCanShowInterstitialLastTimeShow();
};

}  // namespace ExternalModules
