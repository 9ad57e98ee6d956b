/*
 * Gives components their script-facing calls and hands the work to the current engine, its routine
 * scheduler and its timed-call scheduler. The engine also writes the lifecycle flags tested here,
 * so they tell how far a component has come. Calls that stop, cancel or query routines and timers
 * do nothing without an engine, while those that add timers go through Engine::Get, which aborts.
 */
#include "platform/engine/component.h"

#include <typeinfo>

#include "platform/core/log.h"
#include "platform/core/type_name.h"
#include "platform/engine/engine.h"
#include "platform/engine/object.h"

namespace engine {

Component::Component() = default;

Component::~Component() {
  // Normal teardown has already unregistered the component and reset this index. The check covers
  // one freed while still listed, which would leave a dangling pointer in the live list.
  if (liveIndex_ != static_cast<size_t>(-1))
    if (Engine* e = Engine::Current()) e->UnregisterComponent(this);
}

const std::string& Component::name() const {
  static const std::string kNone;
  return object_ ? object_->name() : kNone;
}

Transform* Component::transform() const { return object_ ? object_->transform() : nullptr; }
RectTransform* Component::rectTransform() const { return object_ ? object_->rectTransform() : nullptr; }

void Component::set_enabled(bool value) {
  if (enabled_ == value) return;
  enabled_ = value;
  // In these states just the flag is stored; Engine::Propagate reads it when the object is next
  // activated.
  if (!object_ || !awoken_ || destroying_ || !object_->activeInHierarchy()) return;
  Engine& e = Engine::Get();
  if (value)
    e.EnableComponent(this);
  else
    e.DisableComponent(this);
}

// The engine flips enabledCalled_ before the callback, so this is already true inside OnEnable and
// already false inside OnDisable.
bool Component::isActiveAndEnabled() const { return enabledCalled_ && !destroying_; }

std::string Component::TypeName() const { return SimpleTypeName(typeid(*this)); }

RoutineHandle Component::StartCoroutine(Routine routine) {
  if (!object_ || !object_->activeInHierarchy() || destroying_) {
    Log::Error("Coroutine couldn't be started because the the game object '" + name() + "' is inactive!");
    return {};
  }
  return Engine::Get().routines().Start(this, std::move(routine));
}

void Component::StopCoroutine(const RoutineHandle& handle) {
  if (Engine* e = Engine::Current()) e->routines().Stop(handle);
}

void Component::StopAllCoroutines() {
  if (Engine* e = Engine::Current()) e->routines().StopAll(this);
}

void Component::Invoke(const std::string& method, double delay) {
  Engine& e = Engine::Get();
  // The due time is a point in game time, so the wait stretches or shrinks with the time scale.
  e.invokes().Add(this, method, e.time().time + delay, 0);
}

void Component::InvokeRepeating(const std::string& method, double delay, double repeatRate) {
  Engine& e = Engine::Get();
  if (repeatRate <= 0) {
    Log::Error("InvokeRepeating: the repeat rate of " + TypeName() + "." + method + " must be above 0.");
    return;
  }
  e.invokes().Add(this, method, e.time().time + delay, repeatRate);
}

void Component::CancelInvoke() {
  if (Engine* e = Engine::Current()) e->invokes().Cancel(this);
}

void Component::CancelInvoke(const std::string& method) {
  if (Engine* e = Engine::Current()) e->invokes().Cancel(this, method);
}

bool Component::IsInvoking() const {
  Engine* e = Engine::Current();
  return e && e->invokes().IsInvoking(this);
}

bool Component::IsInvoking(const std::string& method) const {
  Engine* e = Engine::Current();
  return e && e->invokes().IsInvoking(this, method);
}

const std::function<void()>* Component::FindMethod(const std::string& method) const {
  for (const auto& [name, fn] : methods_)
    if (name == method) return &fn;
  return nullptr;
}

void Component::RegisterMethod(std::string name, std::function<void()> method) {
  for (auto& [n, fn] : methods_)
    if (n == name) {
      // Replacing in place keeps the entry where it is, whereas adding a new name can move the
      // vector's storage and invalidate pointers from FindMethod.
      fn = std::move(method);
      return;
    }
  methods_.emplace_back(std::move(name), std::move(method));
}

}  // namespace engine
