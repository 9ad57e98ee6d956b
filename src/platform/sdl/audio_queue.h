#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace engine::sdl {

// The sound on its way from the engine to the device: interleaved stereo
// frames, written a frame's worth per engine frame and read in the device's
// own rhythm. Reading starts once `startFrames` are there (and again after
// the queue ran dry), so the step between engine frames does not break the
// sound; a queue beyond `maxFrames` is cut back to the newest `startFrames`,
// so the sound never lags far behind the game. Not thread-safe on its own.
class AudioQueue {
 public:
  AudioQueue(size_t startFrames, size_t maxFrames);

  void Push(std::span<const float> stereoFrames);
  // Fills `out` (interleaved samples), with silence where nothing is ready.
  void Pull(std::span<float> out);

  size_t queuedFrames() const { return (samples_.size() - head_) / 2; }
  // Frames handed to the device so far.
  uint64_t playedFrames() const { return played_ / 2; }

 private:
  size_t startFrames_;
  size_t maxFrames_;
  std::vector<float> samples_;  // oldest first, from head_ on
  size_t head_ = 0;
  bool playing_ = false;
  uint64_t played_ = 0;
};

}  // namespace engine::sdl
