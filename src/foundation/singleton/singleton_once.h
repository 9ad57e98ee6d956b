#pragma once

#include "platform/engine/engine.h"

// Base of the scene-local managers. Access never creates; a second copy
// destroys its own object; the slot empties when the manager is destroyed.
template <class T>
class SingletonOnce : public engine::Component {
 public:
  // Empty while the manager's scene is not loaded.
  static T* Instance() { return instance.get(); }

 protected:
  void Awake() override {
    if (instance) {
      engine::Destroy(gameObject());
      return;
    }
    instance = static_cast<T*>(this);
  }
  void OnDestroy() override {
    if (instance.get() == static_cast<T*>(this)) instance.reset();
  }

  static inline engine::Ref<T> instance;
};
