#pragma once

#include <string>
#include <string_view>

#include "platform/core/math.h"
#include "platform/json/ordered_map.h"
#include "platform/json/record.h"

namespace engine {

// A drawing program known to the engine by name. The window front end knows
// how each one draws; the headless engine only keeps the names.
struct Shader {
  std::string name;
  // The built-in shader of that name, or nothing.
  static const Shader* Find(std::string_view name);
};

// A shader with named parameters. The engine only stores the values; the
// front end reads them to draw and tests read them to check what was set.
class Material {
 public:
  static constexpr const char* kDefaultShader = "UI/Default";

  std::string shader = kDefaultShader;
  json::OrderedMap<std::string, float> floats;
  json::OrderedMap<std::string, Vector4> vectors;

  JSON_FIELDS_BEGIN(Material)
  JSON_FIELD(shader)
  JSON_FIELD(floats)
  JSON_FIELD(vectors)
  JSON_FIELDS_END

  void set_shader(const Shader& s) { shader = s.name; }
  void SetFloat(const std::string& name, float value) { floats.insert_or_assign(name, value); }
  // 0 when the parameter was never set.
  float GetFloat(const std::string& name) const;
  void SetVector(const std::string& name, Vector4 value) { vectors.insert_or_assign(name, value); }
  Vector4 GetVector(const std::string& name) const;
  bool HasFloat(const std::string& name) const { return floats.contains(name); }
  bool HasVector(const std::string& name) const { return vectors.contains(name); }
};

}  // namespace engine
