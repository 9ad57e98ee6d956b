#pragma once

#include <cstdint>

namespace engine {

// The times of the current frame, read from the engine's clock once per frame.
struct TimeState {
  double time = 0;                  // game time: sum of (capped delta x time scale)
  double deltaTime = 0;             // game delta of this frame
  double unscaledTime = 0;          // sum of capped deltas, ignoring the time scale
  double unscaledDeltaTime = 0;     // capped delta of this frame
  double realtimeSinceStartup = 0;  // real seconds since the engine started
  int64_t frameCount = 0;           // frames begun so far; 1 during the first frame
  double timeScale = 1;             // exists, and the game leaves it at 1
  double maximumDeltaTime = 1.0 / 3.0;
};

// Static reading of the current engine's times (zeros without an engine).
struct Time {
  static double time();
  static double deltaTime();
  static double unscaledTime();
  static double unscaledDeltaTime();
  static double realtimeSinceStartup();
  static int64_t frameCount();
  static double timeScale();
  static void setTimeScale(double scale);
};

}  // namespace engine
