/*
 * Carries out the side work the ad adapters need around a show: placement events, the stored
 * interstitial counter and the game's audio. The two routines act at the end of the frame, so a
 * caller has to start them as coroutines.
 */
#include "store/ads/ads_adapter_support.h"

#include "foundation/data/preferences_manager.h"
#include "online/analytics/firebase_controller.h"
#include "screens/audio/audio_manager.h"

namespace ExternalModules::AdsSupport {

namespace {
// The audio manager only when it is there already: an ad makes none.
AudioManager* ExistingAudioManager() { return engine::FindObjectOfType<AudioManager>(); }
}  // namespace

void TrackAdEvent(const char* eventName, const std::string& place) {
  AnalyticsParams parameters;
  parameters["place"] = place;
  FirebaseController::Instance()->TrackEvent(eventName, parameters);
}

void ResetPlaceCounter(const std::string& place) { PreferencesManager::SetInt(AD_PLACE_PREFIX + place, 0); }

void PauseGameAudio() {
  if (AudioManager* audio = ExistingAudioManager()) audio->PauseAll();
}

engine::Routine ResumeGameAudioAtEndOfFrame() {
  co_await engine::EndOfFrame{};
  // Looked up after the wait, since the manager may have gone or appeared during the frame.
  if (AudioManager* audio = ExistingAudioManager()) audio->UnPauseAll();
}

engine::Routine AtEndOfFrame(std::function<void()> work) {
  co_await engine::EndOfFrame{};
  if (work) work();
}

}  // namespace ExternalModules::AdsSupport
