#include "platform/sdl/audio_queue.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Frames numbered from `first`, each frame's two samples equal.
std::vector<float> Frames(int first, int count) {
  std::vector<float> out;
  for (int i = 0; i < count; ++i) out.insert(out.end(), {float(first + i), float(first + i)});
  return out;
}

std::vector<float> Pull(engine::sdl::AudioQueue& q, size_t frames) {
  std::vector<float> out(frames * 2, -1.0f);
  q.Pull(out);
  return out;
}

TEST(AudioQueueTest, PlaysInOrderOnceEnoughIsThereAndGathersAgainAfterRunningDry) {
  engine::sdl::AudioQueue q(4, 100);
  q.Push(Frames(1, 3));
  EXPECT_EQ(Pull(q, 2), std::vector<float>(4, 0.0f)) << "silence until 4 frames are there";
  q.Push(Frames(4, 3));
  EXPECT_EQ(Pull(q, 2), Frames(1, 2));
  EXPECT_EQ(Pull(q, 2), Frames(3, 2));
  // Two left, three asked: what there is, then silence; and again silence
  // until four frames are there.
  std::vector<float> dry = Frames(5, 2);
  dry.insert(dry.end(), {0, 0});
  EXPECT_EQ(Pull(q, 3), dry);
  q.Push(Frames(7, 2));
  EXPECT_EQ(Pull(q, 1), std::vector<float>(2, 0.0f));
  q.Push(Frames(9, 2));
  EXPECT_EQ(Pull(q, 4), Frames(7, 4));
  EXPECT_EQ(q.playedFrames(), 10u);
}

TEST(AudioQueueTest, AQueueGrownBeyondItsLimitKeepsOnlyTheNewest) {
  engine::sdl::AudioQueue q(4, 10);
  q.Push(Frames(1, 8));
  EXPECT_EQ(q.queuedFrames(), 8u);
  q.Push(Frames(9, 5));  // 13 frames: beyond 10, cut back to the newest 4
  EXPECT_EQ(q.queuedFrames(), 4u);
  EXPECT_EQ(Pull(q, 4), Frames(10, 4));
  // A half frame at the end of a write is dropped, not paired with the next.
  q.Push(std::vector<float>{1, 2, 3});
  EXPECT_EQ(q.queuedFrames(), 1u);
}

}  // namespace
