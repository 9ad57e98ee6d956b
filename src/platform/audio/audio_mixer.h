#pragma once

#include <memory>
#include <vector>

#include "platform/audio/audio_output.h"
#include "platform/engine/entity.h"

namespace engine {

class Engine;
class AudioSource;

// The engine's headless mixer (one per engine): at the start of every frame
// it moves each playing source on by the frame's real-time delta and, when
// an output is connected, mixes the matching number of frames into it.
class AudioMixer {
 public:
  explicit AudioMixer(Engine& engine);

  static AudioMixer& Current();

  void SetOutput(std::shared_ptr<IAudioOutput> output);
  const std::shared_ptr<IAudioOutput>& output() const { return output_; }
  size_t playingCount() const;

 private:
  friend class AudioSource;
  void Add(AudioSource* source);
  void Tick();

  Engine& engine_;
  std::vector<Ref<AudioSource>> sources_;
  std::shared_ptr<IAudioOutput> output_;
  double pendingFrames_ = 0;  // the fraction of a frame not yet written
  std::vector<float> buffer_;
};

}  // namespace engine
