#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/entity.h"
#include "platform/engine/routine.h"

namespace engine {

class Object;
class Engine;
class Transform;
class RectTransform;

// Base of every component. The engine calls the lifecycle steps in its usual
// order: Awake when the component exists on an active object (at once when
// added to one, else when the object first becomes active); OnEnable and
// OnDisable on every change of "enabled and active in the hierarchy"; Start
// once before the first Update; Update every frame while enabled and active;
// OnDestroy when destroyed (at the end of the frame), if Awake ran.
class Component : public Entity {
 public:
  Component();
  ~Component() override;

  Object* gameObject() const { return object_; }
  const std::string& name() const;
  // The transform of the component's object.
  Transform* transform() const;
  RectTransform* rectTransform() const;

  bool enabled() const { return enabled_; }
  void set_enabled(bool value);
  bool isActiveAndEnabled() const;
  // Its destruction has begun (it is being torn down).
  bool isDestroying() const { return destroying_; }

  // The simple class name, without namespace (for object names and logs).
  std::string TypeName() const;

  template <class T>
  T* GetComponent() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent() const;

  // Routines: the first segment runs inside this call. They stop when stopped,
  // when the object becomes inactive, and when the component is destroyed.
  // Starting one on an inactive object logs and returns an empty handle.
  RoutineHandle StartCoroutine(Routine routine);
  void StopCoroutine(const RoutineHandle& handle);
  void StopAllCoroutines();

  // Timed calls by method name, in game time; the names are registered with
  // RegisterMethod. They end when cancelled or when the component is destroyed.
  void Invoke(const std::string& method, double delay);
  void InvokeRepeating(const std::string& method, double delay, double repeatRate);
  void CancelInvoke();
  void CancelInvoke(const std::string& method);
  bool IsInvoking() const;
  bool IsInvoking(const std::string& method) const;
  // The registered method of that name, or nothing.
  const std::function<void()>* FindMethod(const std::string& method) const;

 protected:
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void OnDisable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationPause(bool paused) {}
  virtual void OnApplicationFocus(bool focused) {}
  virtual void OnApplicationQuit() {}

  void RegisterMethod(std::string name, std::function<void()> method);
  template <class C>
  void RegisterMethod(std::string name, void (C::*method)()) {
    C* self = static_cast<C*>(this);
    RegisterMethod(std::move(name), [self, method] { (self->*method)(); });
  }

 private:
  friend class Object;
  friend class Engine;

  Object* object_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool enabledCalled_ = false;  // OnEnable ran and OnDisable not since
  bool started_ = false;
  bool startQueued_ = false;
  bool destroying_ = false;
  size_t liveIndex_ = static_cast<size_t>(-1);
  std::vector<std::pair<std::string, std::function<void()>>> methods_;
};

}  // namespace engine
