#pragma once

#include <functional>
#include <string>
#include <utility>

#include "platform/engine/routine.h"

// What both ad adapters share: the busy indicator's suffix, the analytics
// event with its placement, the interstitial counters, the game's audio and
// the completion of a rewarded request.
namespace ExternalModules {

// The busy indicator the adapters open while an ad gets ready.
inline constexpr const char* ADS_LOADING_SUFFIX = "Ads";
// Prefix of the per-placement interstitial counters.
inline constexpr const char* AD_PLACE_PREFIX = "AdPlace_";

// One rewarded-video request: its placement and its completion. The
// completion is taken out when it runs, so it runs at most once, and only
// for the video its own request showed.
struct RewardedRequest {
  std::string place;
  std::function<void(bool rewarded)> onFinish;

  std::function<void(bool)> Take() { return std::exchange(onFinish, nullptr); }
};

namespace AdsSupport {

// Sends `eventName` with "place" = `place`.
void TrackAdEvent(const char* eventName, const std::string& place);
// An interstitial of `place` opened: its counter starts again from 0.
void ResetPlaceCounter(const std::string& place);
// Pauses every playing source of the audio manager, when there is one.
void PauseGameAudio();
// At the end of the frame: every source back to its volume and playing.
engine::Routine ResumeGameAudioAtEndOfFrame();
// Runs `work` at the end of the frame in which the routine started.
engine::Routine AtEndOfFrame(std::function<void()> work);

}  // namespace AdsSupport

}  // namespace ExternalModules
