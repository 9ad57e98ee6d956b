/*
 * Keeps one engine object per run and starts a coroutine on it for each delayed callback.
 */
#include "platform/services/ads/ad_stand_in_host.h"

#include "platform/engine/engine.h"
#include "platform/engine/run_static.h"

namespace services {

AdStandInHost& AdStandInHost::Current() {
  static engine::RunStatic<engine::Ref<AdStandInHost>> host;
  if (AdStandInHost* existing = host->get()) return *existing;
  engine::Object* object = engine::NewObject("[AdNetworkStandIn]");
  engine::DontDestroyOnLoad(object);
  AdStandInHost* made = object->AddComponent<AdStandInHost>();
  *host = made;
  return *made;
}

void AdStandInHost::After(double seconds, std::function<void()> call) {
  StartCoroutine(Delayed(seconds, std::move(call)));
}

// Both parameters are taken by value so the coroutine frame owns them; a reference could dangle
// once After returns during the wait.
engine::Routine AdStandInHost::Delayed(double seconds, std::function<void()> call) {
  if (seconds > 0) {
    co_await engine::WaitForSecondsRealtime{seconds};
  } else {
    // Zero or negative delays still wait one frame, so the callback does not run inside After.
    co_await engine::NextFrame{};
  }
  if (call) call();
}

}  // namespace services
