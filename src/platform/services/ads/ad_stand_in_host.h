#pragma once

#include <functional>

#include "platform/engine/component.h"
#include "platform/engine/routine.h"

namespace services {

// The engine object of the stand-ins and fakes of outside services (the ad
// networks, the product catalogue and the purchase gateway): it runs their
// delayed notifications on the main thread, as the networks' libraries
// deliver them there. One per engine run, kept across scene loads.
class AdStandInHost final : public engine::Component {
 public:
  // The host of the current engine, made on first use.
  static AdStandInHost& Current();

  // Runs `call` once `seconds` of real time have passed, at the next frame
  // at the earliest.
  void After(double seconds, std::function<void()> call);

 private:
  // A member, not static: clang 14 with UndefinedBehaviorSanitizer cannot
  // assemble a static member coroutine here (the fuzz build).
  engine::Routine Delayed(double seconds, std::function<void()> call);
};

}  // namespace services
