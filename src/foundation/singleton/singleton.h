#pragma once

#include <memory>

#include "platform/engine/run_static.h"

// Base of plain singletons (no engine object): created on first access,
// dropped by Release. Each run of the engine starts without one.
template <class T>
class Singleton {
 public:
  static T* Instance() {
    auto& slot = instance.get();
    if (!slot) slot = std::make_unique<T>();
    return slot.get();
  }
  static void Release() { instance.get().reset(); }

 protected:
  static inline engine::RunStatic<std::unique_ptr<T>> instance{[] { return std::unique_ptr<T>(); }};
};
