#pragma once

#include <array>
#include <cstring>
#include <functional>
#include <typeindex>

#include "platform/engine/entity.h"

namespace engine {

// A callable bound to a target object and a method. Two actions are equal when
// their target and method are the same, whoever built them, so a subscriber
// can build one action to subscribe and an equal one to unsubscribe. When the
// target is an engine entity it is held by handle: an action whose target was
// destroyed does nothing instead of touching freed memory.
template <class... Args>
class Action {
 public:
  Action() = default;

  template <class C, class R>
  Action(C* target, R (C::*method)(Args...)) {
    Bind(target, method);
  }
  template <class C, class R>
  Action(C* target, R (C::*method)(Args...) const) {
    Bind(target, method);
  }

  // A free function or static method: the function itself is the identity.
  Action(void (*fn)(Args...)) : invoke_(fn), type_(typeid(void (*)(Args...))) {
    static_assert(sizeof(fn) <= sizeof(method_));
    std::memcpy(method_.data(), &fn, sizeof(fn));
  }

  // A callable with an explicit identity key, for the rare holder that is not
  // a method (tests, adapters). Equal keys make equal actions.
  static Action Keyed(const void* key, std::function<void(Args...)> fn) {
    Action a;
    a.invoke_ = std::move(fn);
    a.target_ = key;
    a.type_ = typeid(Action);
    return a;
  }

  explicit operator bool() const { return static_cast<bool>(invoke_); }

  void operator()(Args... args) const {
    if (!invoke_) return;
    if (entityTarget_ && !Entity::Alive(entity_)) return;
    invoke_(args...);
  }

  // False when the target is an engine entity that no longer exists.
  bool targetAlive() const { return !entityTarget_ || Entity::Alive(entity_); }

  friend bool operator==(const Action& a, const Action& b) {
    return a.target_ == b.target_ && a.type_ == b.type_ && a.method_ == b.method_;
  }

 private:
  template <class C, class M>
  void Bind(C* target, M method) {
    target_ = static_cast<const void*>(target);
    type_ = typeid(M);
    static_assert(sizeof(M) <= sizeof(method_));
    std::memcpy(method_.data(), &method, sizeof(M));
    if constexpr (std::is_base_of_v<Entity, C>) {
      entityTarget_ = true;
      entity_ = static_cast<const Entity*>(target)->entityId();
    }
    invoke_ = [target, method](Args... args) { (target->*method)(args...); };
  }

  std::function<void(Args...)> invoke_;
  const void* target_ = nullptr;
  std::type_index type_ = typeid(void);
  std::array<unsigned char, 2 * sizeof(void*)> method_{};
  EntityId entity_;
  bool entityTarget_ = false;
};

}  // namespace engine
