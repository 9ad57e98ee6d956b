/*
 * Runs delayed and repeating callbacks as coroutines on a component. The public functions check
 * the owner, move the callback into a routine and return the handle that can stop it. The overload
 * taking plain seconds only wraps them in wait objects and forwards.
 */
#include "foundation/utils/behaviour_extensions.h"

namespace BehaviourExtensions {

namespace {
// Coroutine parameters are copied into the routine's frame, so the routine
// owns what it uses.
engine::Routine DelayedCall(std::function<void()> method, double delay) {
  co_await engine::WaitForSecondsRealtime{delay};
  if (method) method();
}

engine::Routine RepeatingCall(std::function<void()> method, engine::WaitForSecondsRealtime first,
                              engine::WaitForSecondsRealtime repeat) {
  co_await first;
  // The loop has no exit of its own, so it runs until the owner or the handle ends it. The wait
  // starts after the call returns: with waits of 2 and 5 the calls come at about 2, 7 and 12
  // seconds.
  for (;;) {
    if (method) method();
    co_await repeat;
  }
}
}  // namespace

engine::RoutineHandle InvokeSafe(engine::Component* behavior, std::function<void()> method, double delayInSeconds) {
  // Without an owner nothing is scheduled and the caller gets an empty handle.
  if (!behavior) return {};
  return behavior->StartCoroutine(DelayedCall(std::move(method), delayInSeconds));
}

engine::RoutineHandle InvokeRepeatingSafe(engine::Component* behavior, std::function<void()> method,
                                          engine::WaitForSecondsRealtime waitForSecondsRealTime,
                                          engine::WaitForSecondsRealtime waitForSecondRepeat) {
  if (!behavior) return {};
  return behavior->StartCoroutine(RepeatingCall(std::move(method), waitForSecondsRealTime, waitForSecondRepeat));
}

engine::RoutineHandle InvokeRepeatingSafe(engine::Component* behavior, std::function<void()> method, double delay,
                                          double repeatRate) {
  return InvokeRepeatingSafe(behavior, std::move(method), engine::WaitForSecondsRealtime{delay},
                             engine::WaitForSecondsRealtime{repeatRate});
}

}  // namespace BehaviourExtensions
