#pragma once

#include <mutex>
#include <span>
#include <vector>

namespace engine {

// Where the mixer sends what is heard: interleaved stereo frames of floats
// in [-1, 1], in playing order. The window front end connects one to the
// sound card; headless runs have none, tests record.
class IAudioOutput {
 public:
  virtual ~IAudioOutput() = default;
  virtual int sampleRate() const = 0;  // frames per second
  virtual void Write(std::span<const float> stereoFrames) = 0;
};

// Keeps every frame written (tests).
class MemoryAudioOutput : public IAudioOutput {
 public:
  explicit MemoryAudioOutput(int sampleRate = 8000) : sampleRate_(sampleRate) {}
  int sampleRate() const override { return sampleRate_; }
  void Write(std::span<const float> stereoFrames) override {
    std::lock_guard lock(mutex_);
    samples_.insert(samples_.end(), stereoFrames.begin(), stereoFrames.end());
  }
  std::vector<float> samples() const {
    std::lock_guard lock(mutex_);
    return samples_;
  }
  void Clear() {
    std::lock_guard lock(mutex_);
    samples_.clear();
  }

 private:
  int sampleRate_;
  mutable std::mutex mutex_;
  std::vector<float> samples_;
};

}  // namespace engine
