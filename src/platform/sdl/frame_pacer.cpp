/*
 * Keeps one due time that moves on a period with each wait and sleeps for what is left until then,
 * taking the time and the sleep from two replaceable functions.
 */
#include "platform/sdl/frame_pacer.h"

#include <chrono>
#include <thread>

namespace engine::sdl {

namespace {
double SteadyNow() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}
void RealSleep(double seconds) { std::this_thread::sleep_for(std::chrono::duration<double>(seconds)); }
}  // namespace

FramePacer::FramePacer(double framesPerSecond) : FramePacer(framesPerSecond, SteadyNow, RealSleep) {}

FramePacer::FramePacer(double framesPerSecond, Now now, Sleep sleep)
    : period_(1.0 / (framesPerSecond > 0 ? framesPerSecond : 60.0)), now_(std::move(now)), sleep_(std::move(sleep)) {}

void FramePacer::Wait() {
  double now = now_();
  if (due_ < 0) due_ = now;
  due_ += period_;
  // At 50 frames a second, due 1.02 at time 1.05 becomes 1.05 without sleeping.
  if (due_ <= now) {
    due_ = now;
    return;
  }
  sleep_(due_ - now);
}

}  // namespace engine::sdl
