#include "platform/sdl/frame_pacer.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A loop on a fake clock: each frame takes `work` seconds, then the pacer waits.
struct FakeLoop {
  double now = 100;
  std::vector<double> sleeps;
  engine::sdl::FramePacer pacer{50, [this] { return now; },
                                [this](double s) {
                                  sleeps.push_back(s);
                                  now += s;
                                }};
  void Frame(double work) {
    now += work;
    pacer.Wait();
  }
};

TEST(FramePacerTest, FramesStartOnePeriodApartAndALateLoopDoesNotCatchUp) {
  FakeLoop loop;
  loop.Frame(0.005);  // the first frame only sets the beat
  loop.sleeps.clear();
  double start = loop.now;
  loop.Frame(0.005);
  loop.Frame(0.015);
  EXPECT_NEAR(loop.now - start, 0.040, 1e-9) << "two frames at 50 per second";
  ASSERT_EQ(loop.sleeps.size(), 2u);
  EXPECT_NEAR(loop.sleeps[0], 0.015, 1e-9);
  EXPECT_NEAR(loop.sleeps[1], 0.005, 1e-9);

  // A frame that takes a tenth of a second: no wait, and the next frames
  // keep the beat from there instead of running back to back.
  loop.sleeps.clear();
  loop.Frame(0.100);
  EXPECT_TRUE(loop.sleeps.empty());
  loop.Frame(0.005);
  loop.Frame(0.005);
  ASSERT_EQ(loop.sleeps.size(), 2u);
  EXPECT_NEAR(loop.sleeps[0], 0.015, 1e-9);
  EXPECT_NEAR(loop.sleeps[1], 0.015, 1e-9);
}

TEST(FramePacerTest, AnUnknownRateIsSixtyFramesASecond) {
  EXPECT_NEAR(engine::sdl::FramePacer(0).period(), 1.0 / 60, 1e-12);
}

}  // namespace
