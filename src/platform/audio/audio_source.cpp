/*
 * Keeps the play state and position of one clip and mixes its samples on request. Play registers
 * the source with the mixer, whose tick then calls Advance; the other controls only change state
 * and position, and the mixer acts on them at its next tick. Enabling and disabling the component
 * lead to Play and Stop.
 */
#include "platform/audio/audio_source.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/audio_mixer.h"
#include "platform/core/log.h"

namespace engine {

void AudioSource::set_volume(float value) { volume_ = std::clamp(value, 0.0f, 1.0f); }

void AudioSource::Play() {
  if (!isActiveAndEnabled()) {
    Log::Warning("Can not play a disabled audio source (" + name() + ")");
    return;
  }
  if (!clip) return;
  time_ = 0;
  state_ = AudioSourceState::Playing;
  AudioMixer::Current().Add(this);
}

void AudioSource::Stop() {
  state_ = AudioSourceState::Stopped;
  time_ = 0;
}

void AudioSource::Pause() {
  if (state_ == AudioSourceState::Playing) state_ = AudioSourceState::Paused;
}

// Needs no new registration, since the mixer keeps paused sources.
void AudioSource::UnPause() {
  if (state_ == AudioSourceState::Paused) state_ = AudioSourceState::Playing;
}

void AudioSource::OnEnable() {
  if (playOnAwake) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::Advance(double seconds, float* mix, int rate, size_t frames) {
  if (state_ != AudioSourceState::Playing || !clip) return;
  const double length = clip->length;
  if (mix && clip->hasData() && length > 0) {
    const size_t clipFrames = clip->frameCount();
    const int channels = clip->channels;
    for (size_t k = 0; k < frames; ++k) {
      // Each output frame takes the clip frame at or before its time, without interpolation: from
      // the start, output frame 3 at 16000 a second falls at 1.5 in an 8000 Hz clip and reads
      // frame 1.
      double t = time_ + static_cast<double>(k) / rate;
      if (t >= length) {
        if (!loop) break;
        t = std::fmod(t, length);
      }
      // The length is a field of its own and may reach past the samples; the last frame is then
      // held.
      size_t index = std::min(static_cast<size_t>(t * clip->frequency), clipFrames - 1);
      const int16_t* frame = clip->samples.data() + index * channels;
      const float left = frame[0] / 32768.0f;
      const float right = channels > 1 ? frame[1] / 32768.0f : left;
      mix[2 * k] += left * volume_;
      mix[2 * k + 1] += right * volume_;
    }
  }
  // Moves by the clock, not by frames mixed, so silent clips and runs without an output take the
  // same time.
  time_ += seconds;
  if (time_ < length) return;
  // A loop keeps its overshoot: 2.2 s into a 2 s clip becomes 0.2. A clip of zero length stops
  // even when looped, as fmod by zero has no usable result.
  if (loop && length > 0) {
    time_ = std::fmod(time_, length);
  } else {
    Stop();
  }
}

}  // namespace engine
