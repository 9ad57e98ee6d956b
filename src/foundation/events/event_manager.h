#pragma once

#include <memory>
#include <typeindex>
#include <unordered_map>

#include "foundation/events/handler.h"
#include "platform/engine/run_static.h"

// The typed event bus: one handler per event record type. Delivery is
// synchronous, in subscription order, on the caller's thread. The bus and its
// clean-up object "[EventHelper]" come into being at the first Subscribe or
// Fire of the run.
class EventManager {
 public:
  static constexpr float CleanUpInterval = 10.0f;

  static EventManager& Instance();
  // True once the bus exists in this run.
  static bool Exists();

  template <class T>
  static void Subscribe(engine::AnyRef watcher, const engine::Action<const T&>& action) {
    Instance().Sub<T>(watcher, action);
  }
  // The usual form: the subscriber is the watcher and the action is its method.
  template <class C, class T>
  static void Subscribe(C* self, void (C::*method)(const T&)) {
    Subscribe<T>(engine::AnyRef(self), engine::Action<const T&>(self, method));
  }

  template <class T>
  static void Unsubscribe(const engine::Action<const T&>& action) {
    if (Exists()) Instance().Unsub<T>(action);
  }
  template <class C, class T>
  static void Unsubscribe(C* self, void (C::*method)(const T&)) {
    Unsubscribe<T>(engine::Action<const T&>(self, method));
  }

  template <class T>
  static void Fire(const T& args) {
    Instance().FireEvent<T>(args);
  }

  template <class T>
  void Sub(engine::AnyRef watcher, const engine::Action<const T&>& action) {
    HandlerOf<T>(true)->Subscribe(watcher, action);
  }
  template <class T>
  void Unsub(const engine::Action<const T&>& action) {
    if (auto* h = HandlerOf<T>(false)) h->Unsubscribe(action);
  }
  template <class T>
  void FireEvent(const T& args) {
    HandlerOf<T>(true)->Fire(args);
  }

  // The handler of T, or nothing when T was never subscribed or fired.
  template <class T>
  Handler<T>* Find() {
    return HandlerOf<T>(false);
  }

  void CheckHandlersOnLoad();
  void CleanUp();
  void AddHelper();

  const std::unordered_map<std::type_index, std::unique_ptr<HandlerBase>>& Handlers() const { return _handlers; }

 private:
  EventManager() { _handlers.reserve(100); }

  template <class T>
  Handler<T>* HandlerOf(bool create) {
    auto it = _handlers.find(typeid(T));
    if (it != _handlers.end()) return static_cast<Handler<T>*>(it->second.get());
    if (!create) return nullptr;
    auto handler = std::make_unique<Handler<T>>();
    Handler<T>* raw = handler.get();
    _handlers.emplace(typeid(T), std::move(handler));
    return raw;
  }

  std::unordered_map<std::type_index, std::unique_ptr<HandlerBase>> _handlers;
};
