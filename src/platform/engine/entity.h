#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <typeinfo>

namespace engine {

// Index plus generation: a handle whose target was destroyed reads as empty
// instead of dangling. Index 0 is never used, so a default id is empty.
struct EntityId {
  uint32_t index = 0;
  uint32_t generation = 0;
  friend bool operator==(EntityId, EntityId) = default;
};

// Base of everything the engine can destroy (objects and components). The
// registry of live entities is process-wide, so a handle kept from an engine
// that has since been shut down also reads as empty.
class Entity {
 public:
  Entity();
  virtual ~Entity();
  Entity(const Entity&) = delete;
  Entity& operator=(const Entity&) = delete;

  EntityId entityId() const { return id_; }

  static Entity* Resolve(EntityId id);
  static bool Alive(EntityId id) { return Resolve(id) != nullptr; }
  static size_t LiveCount();

 private:
  EntityId id_;
};

// Logs which handle was used while empty ("Ref<Text> used while empty: its
// target was destroyed") and stops the program, instead of a crash later
// that names nothing.
[[noreturn]] void EmptyRefUsed(const std::type_info& type, bool destroyed);

// Checked handle to an engine object or component. `get()` may be nothing;
// `->` and `*` are for handles known to be set, and stop with a log line
// naming the type when they are not.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) {
    if (target) id_ = static_cast<const Entity*>(target)->entityId();
  }
  template <class U, class = std::enable_if_t<std::is_base_of_v<T, U>>>
  Ref(const Ref<U>& other) : Ref(other.get()) {}

  T* get() const {
    Entity* e = Entity::Resolve(id_);
    return e ? static_cast<T*>(e) : nullptr;
  }
  T* operator->() const { return &Checked(); }
  T& operator*() const { return Checked(); }
  explicit operator bool() const { return get() != nullptr; }
  bool alive() const { return get() != nullptr; }
  // True when the handle once named something: a destroyed target still has
  // an id, which is how the event bus tells "destroyed" from "none".
  bool hasId() const { return id_.index != 0; }
  EntityId id() const { return id_; }
  void reset() { id_ = {}; }

  friend bool operator==(const Ref& a, const Ref& b) { return a.id_ == b.id_; }
  friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

 private:
  T& Checked() const {
    T* target = get();
    if (!target) EmptyRefUsed(typeid(T), hasId());
    return *target;
  }

  EntityId id_;
};

// A reference to "any object": an engine entity by handle, or a plain object
// by address (never dereferenced), or nothing.
class AnyRef {
 public:
  AnyRef() = default;
  AnyRef(std::nullptr_t) {}
  template <class T>
  AnyRef(T* p) {
    if (!p) return;
    if constexpr (std::is_base_of_v<Entity, T>) {
      entity_ = static_cast<const Entity*>(p)->entityId();
      isEntity_ = true;
    } else {
      plain_ = static_cast<const void*>(p);
    }
  }

  bool isNone() const { return !isEntity_ && plain_ == nullptr; }
  bool isEntity() const { return isEntity_; }
  // An entity that was destroyed.
  bool isDestroyedEntity() const { return isEntity_ && !Entity::Alive(entity_); }
  Entity* entity() const { return isEntity_ ? Entity::Resolve(entity_) : nullptr; }
  const void* plain() const { return plain_; }

  friend bool operator==(const AnyRef& a, const AnyRef& b) {
    return a.isEntity_ == b.isEntity_ && a.entity_ == b.entity_ && a.plain_ == b.plain_;
  }

 private:
  EntityId entity_;
  const void* plain_ = nullptr;
  bool isEntity_ = false;
};

}  // namespace engine
