/*
 * Puts a virtual clock and a wall clock built on it into the engine's options, then runs the
 * engine one frame at a time. The running methods go through Step, which advances the clock first
 * so that the frame sees the new time. The driver shares ownership of both clocks and holds the
 * engine alone.
 */
#include "platform/engine/headless_driver.h"

#include <cmath>

namespace engine {

HeadlessDriver::HeadlessDriver() : HeadlessDriver(Options{}) {}

HeadlessDriver::HeadlessDriver(Options options) : step_(options.step) {
  clock_ = std::make_shared<VirtualClock>();
  wallClock_ = std::make_shared<ManualWallClock>(clock_);
  options.engine.clock = clock_;
  options.engine.wallClock = wallClock_;
  options.engine.screenWidth = options.screenWidth;
  options.engine.screenHeight = options.screenHeight;
  engine_ = std::make_unique<Engine>(options.engine);
}

HeadlessDriver::~HeadlessDriver() { engine_.reset(); }

void HeadlessDriver::Step(double seconds) {
  // A negative value picks the default step; zero runs a frame without moving time.
  clock_->Advance(seconds < 0 ? step_ : seconds);
  engine_->Frame();
}

void HeadlessDriver::RunFor(double seconds) {
  // Whole steps, rounded so that 1.0 s at 1/60 s is exactly 60 frames.
  long frames = std::lround(seconds / step_);
  for (long i = 0; i < frames; ++i) Step();
}

bool HeadlessDriver::RunUntil(const std::function<bool()>& condition, double maxSeconds) {
  double start = clock_->Now();
  while (!condition()) {
    // Tested after the condition, so one that already holds succeeds even with a bound of 0.
    if (clock_->Now() - start >= maxSeconds) return false;
    Step();
  }
  return true;
}

void HeadlessDriver::RunFrames(int frames) {
  for (int i = 0; i < frames; ++i) Step();
}

}  // namespace engine
