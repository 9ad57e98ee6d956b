#include "screens/audio/audio_constant.h"

#include <algorithm>
#include <cmath>

#include "foundation/data/preferences_manager.h"

namespace {
// A stored value outside [0, 1] (a damaged store) still plays at a volume
// a source accepts; one that is no number counts as absent.
float Read(const char* key) {
  const float v = PreferencesManager::Getfloat(key, 1.0f);
  return std::isnan(v) ? 1.0f : std::clamp(v, 0.0f, 1.0f);
}
void Write(const char* key, float value) {
  PreferencesManager::SetFloat(key, std::isnan(value) ? 0.0f : std::clamp(value, 0.0f, 1.0f));
}
}  // namespace

float AudioConstant::GetSoundVolume() { return Read(KeySound); }
float AudioConstant::GetMusicVolume() { return Read(KeyMusic); }
void AudioConstant::SetSoundVolume(float value) { Write(KeySound, value); }
void AudioConstant::SetMusicVolume(float value) { Write(KeyMusic, value); }
