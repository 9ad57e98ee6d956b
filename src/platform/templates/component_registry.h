#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/entity.h"
#include "platform/graphics/material.h"
#include "platform/json/record.h"
#include "platform/templates/field_values.h"

namespace engine {

// Originals to their copies while an object tree is cloned.
class CloneMap {
 public:
  void Add(const Entity* from, Entity* to) { map_[Key(from->entityId())] = to; }
  Entity* Find(EntityId from) const {
    auto it = map_.find(Key(from));
    return it == map_.end() ? nullptr : it->second;
  }

 private:
  static uint64_t Key(EntityId id) { return (static_cast<uint64_t>(id.index) << 32) | id.generation; }
  std::unordered_map<uint64_t, Entity*> map_;
};

// A component type that templates can name: how to make one, its field
// table (the same JSON_FIELDS list a record declares), a strict check of a
// template's field values (every key, nested records too, must name a
// field), reading them, and copying the fields from a live component.
struct ComponentType {
  std::string name;
  std::type_index type = typeid(void);
  std::function<std::unique_ptr<Component>()> create;
  std::vector<std::string> fieldNames;
  std::function<bool(const json::Value& fields, const std::string& path, std::string* error)> check;
  // Raises json::JsonError on a value that does not convert.
  std::function<void(Component& target, const json::Value& fields, const std::string& path)> read;
  // References to objects or components of the cloned tree go to their copies.
  std::function<void(Component& to, const Component& from, const CloneMap& map)> copy;
};

// The component types compiled into the program, by name. The engine's own
// are registered at first use; game components register themselves with
// ENGINE_REGISTER_COMPONENT in their source file. A name or a type registered
// twice stops the program with a log line naming both.
class ComponentRegistry {
 public:
  static ComponentRegistry& Instance();

  template <class T>
  void Register(std::string name);
  const ComponentType* Find(std::string_view name) const;
  const ComponentType* Find(const std::type_info& type) const;

 private:
  ComponentRegistry();
  void Add(ComponentType type);
  std::vector<ComponentType> types_;
};

namespace field_detail {

template <class T>
struct IsRef : std::false_type {};
template <class U>
struct IsRef<Ref<U>> : std::true_type {};

template <class T>
bool Check(const json::Value& j, const std::string& path, std::string* error);

struct NameCollector {
  std::vector<std::string>* names;
  template <class M, class C>
  void operator()(const char* name, M C::*) {
    names->push_back(name);
  }
};

struct KeyChecker {
  const std::string& key;
  const json::Value& value;
  const std::string& path;
  std::string* error;
  bool matched = false;
  bool ok = true;
  template <class M, class C>
  void operator()(const char* name, M C::*) {
    if (matched || key != name) return;
    matched = true;
    ok = Check<M>(value, path, error);
  }
};

template <class R>
bool CheckRecord(const json::Value& j, const std::string& path, std::string* error) {
  if (!j.is_object()) return true;  // the read reports the wrong kind of value
  for (auto it = j.begin(); it != j.end(); ++it) {
    std::string p = json::detail::JoinPath(path, it.key());
    KeyChecker checker{it.key(), it.value(), p, error};
    R::JsonVisit(checker);
    if (!checker.matched) {
      *error = "unknown field '" + p + "'";
      return false;
    }
    if (!checker.ok) return false;
  }
  return true;
}

template <class T>
bool Check(const json::Value& j, const std::string& path, std::string* error) {
  using namespace json::detail;
  if constexpr (HasConverter<T>::value || std::is_same_v<T, json::Value>) {
    return true;
  } else if constexpr (IsOptional<T>::value) {
    return j.is_null() || Check<typename T::value_type>(j, path, error);
  } else if constexpr (IsShared<T>::value) {
    return j.is_null() || Check<std::remove_const_t<typename T::element_type>>(j, path, error);
  } else if constexpr (IsVector<T>::value) {
    if (!j.is_array()) return true;
    for (size_t i = 0; i < j.size(); ++i)
      if (!Check<typename T::value_type>(j[i], JoinPath(path, i), error)) return false;
    return true;
  } else if constexpr (IsMap<T>::value) {
    if (!j.is_object()) return true;
    for (auto it = j.begin(); it != j.end(); ++it)
      if (!Check<typename T::mapped_type>(it.value(), JoinPath(path, it.key()), error)) return false;
    return true;
  } else if constexpr (IsRecord<T>::value) {
    return CheckRecord<T>(j, path, error);
  } else {
    return true;
  }
}

template <class T>
void Clone(T& to, const T& from, const CloneMap& map);

template <class R>
struct CloneVisitor {
  R& to;
  const R& from;
  const CloneMap& map;
  template <class M, class C>
  void operator()(const char*, M C::*member) {
    Clone(static_cast<C&>(to).*member, static_cast<const C&>(from).*member, map);
  }
};

template <class T>
void Clone(T& to, const T& from, const CloneMap& map) {
  using namespace json::detail;
  if constexpr (IsRef<T>::value) {
    Entity* copy = map.Find(from.id());
    using Target = std::remove_pointer_t<decltype(from.get())>;
    to = copy ? T(dynamic_cast<Target*>(copy)) : from;
  } else if constexpr (std::is_same_v<T, std::shared_ptr<Material>>) {
    to = from ? std::make_shared<Material>(*from) : nullptr;  // a copy draws with a material of its own
  } else if constexpr (IsVector<T>::value) {
    to = from;
    if constexpr (!std::is_same_v<typename T::value_type, bool>)
      for (size_t i = 0; i < to.size(); ++i) Clone(to[i], from[i], map);
  } else if constexpr (IsOptional<T>::value) {
    to = from;
    if (to) Clone(*to, *from, map);
  } else if constexpr (IsRecord<T>::value && !std::is_base_of_v<Component, T>) {
    to = from;
    CloneVisitor<T> v{to, from, map};
    T::JsonVisit(v);
  } else {
    to = from;
  }
}

template <class R>
struct FieldReader {
  R& target;
  const std::string& key;
  const json::Value& value;
  const std::string& path;
  bool matched = false;
  template <class M, class C>
  void operator()(const char* name, M C::*member) {
    if (matched || key != name) return;
    matched = true;
    json::ReadValue(value, static_cast<C&>(target).*member, path);
  }
};

}  // namespace field_detail

template <class T>
void ComponentRegistry::Register(std::string name) {
  static_assert(std::is_base_of_v<Component, T> && std::is_default_constructible_v<T>,
                "registered components are default-constructible components");
  ComponentType t;
  t.name = std::move(name);
  t.type = typeid(T);
  t.create = [] { return std::make_unique<T>(); };
  if constexpr (json::IsRecordV<T>) {
    field_detail::NameCollector names{&t.fieldNames};
    T::JsonVisit(names);
    t.check = [](const json::Value& fields, const std::string& path, std::string* error) {
      if (!fields.is_object()) {
        *error = "the fields of '" + path + "' are not an object";
        return false;
      }
      return field_detail::CheckRecord<T>(fields, path, error);
    };
    t.read = [](Component& target, const json::Value& fields, const std::string& path) {
      for (auto it = fields.begin(); it != fields.end(); ++it) {
        std::string p = json::detail::JoinPath(path, it.key());
        field_detail::FieldReader<T> reader{static_cast<T&>(target), it.key(), it.value(), p};
        T::JsonVisit(reader);
        if (!reader.matched) throw json::JsonError("unknown field '" + p + "'");
      }
    };
    t.copy = [](Component& to, const Component& from, const CloneMap& map) {
      field_detail::CloneVisitor<T> v{static_cast<T&>(to), static_cast<const T&>(from), map};
      T::JsonVisit(v);
    };
  } else {
    t.check = [](const json::Value& fields, const std::string& path, std::string* error) {
      if (fields.is_object() && fields.empty()) return true;
      *error = "'" + path + "' has no fields";
      return false;
    };
    t.read = [](Component&, const json::Value&, const std::string&) {};
    t.copy = [](Component&, const Component&, const CloneMap&) {};
  }
  Add(std::move(t));
}

}  // namespace engine

// Registers a game component under its own name (or another) at start-up.
// Type may be namespaced: ENGINE_REGISTER_COMPONENT_AS("PathController", GamePlay::PathController).
#define ENGINE_DETAIL_CONCAT2(a, b) a##b
#define ENGINE_DETAIL_CONCAT(a, b) ENGINE_DETAIL_CONCAT2(a, b)
#define ENGINE_REGISTER_COMPONENT_AS(Name, Type)                                                  \
  static const bool ENGINE_DETAIL_CONCAT(kEngineRegistered_, __COUNTER__) [[maybe_unused]] = [] { \
    ::engine::ComponentRegistry::Instance().Register<Type>(Name);                                 \
    return true;                                                                                  \
  }()
#define ENGINE_REGISTER_COMPONENT(Type) ENGINE_REGISTER_COMPONENT_AS(#Type, Type)
