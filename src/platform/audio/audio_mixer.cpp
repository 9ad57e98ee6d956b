/*
 * Once per engine frame, advances the listed sources by real time and sums their sound into one
 * stereo buffer for the output. A source enters the list through Add when it is played and leaves
 * in the Tick that finds it stopped or destroyed; a paused one stays listed. Without an output the
 * sources still advance, only unheard.
 */
#include "platform/audio/audio_mixer.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/audio_source.h"
#include "platform/engine/engine.h"

namespace engine {

AudioMixer::AudioMixer(Engine& engine) : engine_(engine) {
  engine.AddFrameHook(FrameStep::Tasks, [this] { Tick(); });
}

AudioMixer& AudioMixer::Current() { return Engine::Get().Extension<AudioMixer>(); }

void AudioMixer::SetOutput(std::shared_ptr<IAudioOutput> output) {
  output_ = std::move(output);
  // The carried fraction was counted at the old output's rate.
  pendingFrames_ = 0;
}

size_t AudioMixer::playingCount() const {
  return static_cast<size_t>(
      std::count_if(sources_.begin(), sources_.end(), [](const Ref<AudioSource>& s) { return s && s->isPlaying(); }));
}

void AudioMixer::Add(AudioSource* source) {
  // A source stopped and replayed between two ticks is still listed; adding it twice would advance
  // it twice a frame.
  if (source->inMixer_) return;
  source->inMixer_ = true;
  sources_.emplace_back(source);
}

void AudioMixer::Tick() {
  const double dt = engine_.time().unscaledDeltaTime;
  size_t frames = 0;
  int rate = 0;
  if (output_) {
    rate = output_->sampleRate();
    // Carrying the fraction keeps the output in step with the clock: at 8000 frames a second and a
    // delta of 0.0167 s, 133.6 gives 133 frames and carries 0.6, then 134.2 gives 134.
    const double exact = pendingFrames_ + dt * rate;
    frames = static_cast<size_t>(std::floor(exact));
    pendingFrames_ = exact - static_cast<double>(frames);
    buffer_.assign(frames * 2, 0.0f);
  }
  float* mix = output_ && frames > 0 ? buffer_.data() : nullptr;
  // Sources started by the ticks below join at the next frame.
  const size_t count = sources_.size();
  for (size_t i = 0; i < count; ++i) {
    if (AudioSource* s = sources_[i].get()) s->Advance(dt, mix, rate, frames);
  }
  // Stopped and destroyed sources leave; a stopped one rejoins when played.
  std::erase_if(sources_, [](const Ref<AudioSource>& s) {
    if (!s) return true;
    if (s->state() != AudioSourceState::Stopped) return false;
    s->inMixer_ = false;
    return true;
  });
  if (mix) {
    // Clamped only after all sources are summed: two at 0.75 make 1.5, which becomes 1.
    for (float& v : buffer_) v = std::clamp(v, -1.0f, 1.0f);
    output_->Write(buffer_);
  }
}

}  // namespace engine
