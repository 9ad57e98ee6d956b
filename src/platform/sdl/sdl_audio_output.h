#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <span>
#include <string>

#include "platform/audio/audio_output.h"
#include "platform/sdl/audio_queue.h"

namespace engine::sdl {

// The engine's mixed sound, played on the sound device through SDL_mixer
// (its music hook takes the mixed stream). The queue between the two holds
// 50 ms before playing starts and at most a quarter of a second.
class SdlAudioOutput : public IAudioOutput {
 public:
  struct Options {
    int sampleRate = 44100;
    // The audio driver: empty for SDL's choice (or SDL_AUDIODRIVER).
    std::string driver;
  };

  // The output on the default device; nothing, with one line in the log,
  // when there is no sound device (or one output is open already): the
  // game then runs silent.
  static std::shared_ptr<SdlAudioOutput> Open(Options options);
  ~SdlAudioOutput() override;
  SdlAudioOutput(const SdlAudioOutput&) = delete;
  SdlAudioOutput& operator=(const SdlAudioOutput&) = delete;

  int sampleRate() const override { return sampleRate_; }
  void Write(std::span<const float> stereoFrames) override;

  size_t queuedFrames() const;
  uint64_t playedFrames() const;

 private:
  explicit SdlAudioOutput(int sampleRate);
  static void Fill(void* self, uint8_t* stream, int bytes);

  int sampleRate_;
  mutable std::mutex mutex_;
  AudioQueue queue_;
};

}  // namespace engine::sdl
