#pragma once

#include <functional>

#include "platform/engine/engine.h"

// Real-time timers bound to a component: they wait in unscaled real time and
// end with their owner (destroyed or deactivated) or through the handle.
namespace BehaviourExtensions {

// Calls `method` (when present) after `delayInSeconds` of real time.
engine::RoutineHandle InvokeSafe(engine::Component* behavior, std::function<void()> method, double delayInSeconds);

// Waits the first wait, then forever calls `method` (skipped while missing)
// and waits the repeat wait. A repeat period is the repeat wait plus the time
// up to the frame that notices its end; a first wait of 0 calls at once.
engine::RoutineHandle InvokeRepeatingSafe(engine::Component* behavior, std::function<void()> method,
                                          engine::WaitForSecondsRealtime waitForSecondsRealTime,
                                          engine::WaitForSecondsRealtime waitForSecondRepeat);
engine::RoutineHandle InvokeRepeatingSafe(engine::Component* behavior, std::function<void()> method, double delay,
                                          double repeatRate);

}  // namespace BehaviourExtensions
