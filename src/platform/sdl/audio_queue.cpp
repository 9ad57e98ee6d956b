/*
 * Push appends behind the unread samples and Pull advances head_ past the ones it copies, so
 * reading moves no memory.
 */
#include "platform/sdl/audio_queue.h"

#include <algorithm>

namespace engine::sdl {

// Keeping maxFrames_ at least startFrames_ stops the subtraction in Push from wrapping.
AudioQueue::AudioQueue(size_t startFrames, size_t maxFrames)
    : startFrames_(startFrames), maxFrames_(std::max(maxFrames, startFrames)) {}

void AudioQueue::Push(std::span<const float> stereoFrames) {
  if (head_ > 0 && head_ * 2 >= samples_.size()) {
    samples_.erase(samples_.begin(), samples_.begin() + static_cast<ptrdiff_t>(head_));
    head_ = 0;
  }
  // An odd last sample is dropped, or left and right would swap from here on.
  samples_.insert(samples_.end(), stereoFrames.begin(), stereoFrames.end() - stereoFrames.size() % 2);
  // With a start of 100 and a maximum of 400, 450 queued frames skip 350.
  if (queuedFrames() > maxFrames_) head_ += (queuedFrames() - startFrames_) * 2;
}

void AudioQueue::Pull(std::span<float> out) {
  size_t available = samples_.size() - head_;
  if (!playing_ && available >= startFrames_ * 2) playing_ = true;
  size_t n = playing_ ? std::min(out.size(), available) : 0;
  std::copy_n(samples_.begin() + static_cast<ptrdiff_t>(head_), n, out.begin());
  std::fill(out.begin() + static_cast<ptrdiff_t>(n), out.end(), 0.0f);
  head_ += n;
  played_ += n;
  if (n < out.size()) playing_ = false;  // ran dry: gather again before going on
}

}  // namespace engine::sdl
