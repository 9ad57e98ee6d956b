#pragma once

#include <functional>
#include <memory>

#include "platform/engine/clock.h"
#include "platform/engine/engine.h"

namespace engine {

// Drives an engine frame by frame on a virtual clock, for tests and scripted
// runs: the same inputs give the same run.
class HeadlessDriver {
 public:
  struct Options {
    double step = 1.0 / 60.0;
    EngineOptions engine;  // its clock and wall clock are replaced
    int screenWidth = 1080;
    int screenHeight = 1920;
  };

  HeadlessDriver();
  explicit HeadlessDriver(Options options);
  ~HeadlessDriver();

  Engine& engine() { return *engine_; }
  VirtualClock& clock() { return *clock_; }
  // The clock, for holders that may outlive the driver (a log sink).
  std::shared_ptr<const VirtualClock> sharedClock() const { return clock_; }
  ManualWallClock& wallClock() { return *wallClock_; }
  double step() const { return step_; }

  // Advances the clock by `seconds` (default: one step) and runs one frame.
  void Step(double seconds = -1);
  // Runs frames of one step until `seconds` of virtual time have passed.
  void RunFor(double seconds);
  // Runs frames until `condition` holds, for at most `maxSeconds`; false
  // when the bound was reached first.
  bool RunUntil(const std::function<bool()>& condition, double maxSeconds);
  // Runs exactly `frames` frames of one step.
  void RunFrames(int frames);

 private:
  double step_;
  std::shared_ptr<VirtualClock> clock_;
  std::shared_ptr<ManualWallClock> wallClock_;
  std::unique_ptr<Engine> engine_;
};

}  // namespace engine
