/*
 * Passes a completion to the current engine's queue; with no engine, it runs before the call
 * returns.
 */
#include "platform/services/main_thread_delivery.h"

#include "platform/engine/engine.h"

namespace services {

void DeliverOnMainThread(std::function<void()> completion) {
  if (!completion) return;
  if (engine::Engine* e = engine::Engine::Current()) {
    e->Post(std::move(completion));
  } else {
    completion();
  }
}

}  // namespace services
