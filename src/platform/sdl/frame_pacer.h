#pragma once

#include <functional>

namespace engine::sdl {

// Holds the frame loop to the display's rate when presenting does not wait
// for the display itself (no vertical sync): each call waits until one
// period after the previous frame was due. A loop that fell behind starts
// afresh from now instead of running frames back to back to catch up.
class FramePacer {
 public:
  using Now = std::function<double()>;        // seconds, monotonic
  using Sleep = std::function<void(double)>;  // seconds

  explicit FramePacer(double framesPerSecond);  // the steady clock and a real sleep
  FramePacer(double framesPerSecond, Now now, Sleep sleep);

  void Wait();
  double period() const { return period_; }

 private:
  double period_;
  Now now_;
  Sleep sleep_;
  double due_ = -1;
};

}  // namespace engine::sdl
