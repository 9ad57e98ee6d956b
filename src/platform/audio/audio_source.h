#pragma once

#include <memory>

#include "platform/audio/audio_clip.h"
#include "platform/engine/component.h"
#include "platform/json/record.h"

namespace engine {

enum class AudioSourceState { Stopped, Playing, Paused };

// Plays one clip at a volume, once or looped. With `playOnAwake` it starts
// from the beginning whenever it is switched on (its object or itself);
// switching it off stops it. Playback advances with the engine's real-time
// clock through the mixer; a one-shot clip that reached its end is stopped.
class AudioSource : public Component {
 public:
  std::shared_ptr<const AudioClip> clip;
  bool loop = false;
  bool playOnAwake = true;

  float volume() const { return volume_; }
  void set_volume(float value);  // clamped to [0, 1]

  // From the beginning. Nothing without a clip; a source that is switched
  // off logs a warning and stays stopped.
  void Play();
  void Stop();
  void Pause();    // a playing source keeps its place
  void UnPause();  // a paused source goes on from its place
  bool isPlaying() const { return state_ == AudioSourceState::Playing; }
  AudioSourceState state() const { return state_; }
  double time() const { return time_; }  // seconds into the clip

  JSON_FIELDS_BEGIN(AudioSource)
  JSON_FIELD(loop)
  JSON_FIELD(playOnAwake)
  JSON_FIELD_AS("volume", volume_)
  JSON_FIELDS_END

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class AudioMixer;
  // Moves playback on by `seconds`, adding `frames` stereo frames at `rate`
  // to `mix` (when given).
  void Advance(double seconds, float* mix, int rate, size_t frames);

  float volume_ = 1;
  AudioSourceState state_ = AudioSourceState::Stopped;
  double time_ = 0;
  bool inMixer_ = false;
};

}  // namespace engine
