#pragma once

#include <functional>
#include <memory>
#include <string>
#include <type_traits>

#include "platform/core/math.h"
#include "platform/engine/entity.h"
#include "platform/engine/object.h"
#include "platform/graphics/sprite.h"
#include "platform/json/record.h"

// JSON forms of the engine's value types in component fields:
//   Vector2 [x, y]; Vector3 [x, y, z] or [x, y]; Vector4 [x, y, z, w];
//   Color [r, g, b], [r, g, b, a], "#RRGGBB" or "#RRGGBBAA";
//   a sprite {"atlas": name, "sprite": name} or null;
//   a reference {"ref": id} or {"ref": id, "path": "Child/Grandchild"} or
//   null: an object or component of the template being read (only there).

namespace engine {

// Resolves references while a template's fields are read.
class ReferenceScope {
 public:
  // Resolves `value` to an object or component; raises json::JsonError.
  using Resolver = std::function<Entity*(const json::Value& value, const std::string& path)>;
  explicit ReferenceScope(Resolver resolver);
  ~ReferenceScope();
  ReferenceScope(const ReferenceScope&) = delete;
  ReferenceScope& operator=(const ReferenceScope&) = delete;

  static Entity* Resolve(const json::Value& value, const std::string& path);

 private:
  Resolver resolver_;
  ReferenceScope* outer_;
};

}  // namespace engine

namespace json {

template <>
struct Converter<engine::Vector2> {
  static void Read(const Value& j, engine::Vector2& out, const std::string& path);
  static void Write(Writer& w, const engine::Vector2& v);
};
template <>
struct Converter<engine::Vector3> {
  static void Read(const Value& j, engine::Vector3& out, const std::string& path);
  static void Write(Writer& w, const engine::Vector3& v);
};
template <>
struct Converter<engine::Vector4> {
  static void Read(const Value& j, engine::Vector4& out, const std::string& path);
  static void Write(Writer& w, const engine::Vector4& v);
};
template <>
struct Converter<engine::Color> {
  static void Read(const Value& j, engine::Color& out, const std::string& path);
  static void Write(Writer& w, const engine::Color& v);
};
template <>
struct Converter<std::shared_ptr<const engine::Sprite>> {
  // An unknown atlas or sprite logs one line and reads as no sprite.
  static void Read(const Value& j, std::shared_ptr<const engine::Sprite>& out, const std::string& path);
  static void Write(Writer& w, const std::shared_ptr<const engine::Sprite>& v);
};

template <class T>
struct Converter<engine::Ref<T>> {
  static void Read(const Value& j, engine::Ref<T>& out, const std::string& path) {
    if (j.is_null()) {
      out.reset();
      return;
    }
    engine::Entity* e = engine::ReferenceScope::Resolve(j, path);
    if constexpr (std::is_same_v<T, engine::Object>) {
      auto* o = dynamic_cast<engine::Object*>(e);
      if (!o) {
        auto* c = dynamic_cast<engine::Component*>(e);
        o = c ? c->gameObject() : nullptr;
      }
      out = o;
    } else {
      T* found = dynamic_cast<T*>(e);
      if (!found)
        if (auto* o = dynamic_cast<engine::Object*>(e)) found = o->GetComponent<T>();
      if (!found) throw JsonError("The reference at '" + path + "' names nothing of the field's type.");
      out = found;
    }
  }
  static void Write(Writer& w, const engine::Ref<T>&) { w.Null(); }
};

}  // namespace json
