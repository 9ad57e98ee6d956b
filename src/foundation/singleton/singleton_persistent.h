#pragma once

#include "platform/core/type_name.h"
#include "platform/engine/engine.h"

// Base of the application-lifetime managers that live on an engine object.
// The first access finds the manager among the loaded objects or creates it
// on a new object named after the class; it survives every scene load; a
// second copy destroys its own object at the end of the frame.
template <class T>
class SingletonPersistent : public engine::Component {
 public:
  static T* Instance() {
    if (!instance) instance = engine::FindObjectOfType<T>();
    if (!instance) {
      engine::Object* object = engine::NewObject(engine::SimpleTypeName<T>());
      engine::DontDestroyOnLoad(object);
      T* created = object->AddComponent<T>();  // its creation step runs here
      instance = created;
    }
    return instance.get();
  }

 protected:
  // The creation step. There is no teardown step: once the manager's object is
  // gone the slot reads as empty and the next access searches and creates anew.
  void Awake() override {
    if (!instance) {
      instance = static_cast<T*>(this);
    } else if (instance.get() != static_cast<T*>(this)) {
      engine::Destroy(gameObject());
    }
    engine::DontDestroyOnLoad(gameObject());
  }

  static inline engine::Ref<T> instance;
};
