/*
 * Polls the two fetch flags once per frame and runs the facade's matching follow-up on the main
 * thread, success before failure.
 */
#include "online/analytics/firebase_remote_config_trigger.h"

#include "online/analytics/firebase_controller.h"
#include "platform/engine/object.h"

void FirebaseRemoteConfigTrigger::Update() {
  // Keep the flags alive across the calls: the facade destroys this trigger.
  std::shared_ptr<FetchResultFlags> flags = flags_;
  auto* facade = GetComponent<FirebaseController>();
  if (flags->isFetchedData.load(std::memory_order_acquire)) {
    if (facade) facade->OnFetchDataComplete();
    // Lowered after the follow-up, and without a facade too, so one raise is handled once.
    flags->isFetchedData.store(false, std::memory_order_relaxed);
  }
  if (flags->isFetchedDataError.load(std::memory_order_acquire)) {
    if (facade) facade->OnFetchDataCompleteWithErrorStatus();
    flags->isFetchedDataError.store(false, std::memory_order_relaxed);
  }
}
