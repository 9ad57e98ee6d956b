/*
 * Looks up the built-in shaders by exact name and reads material parameters with a fallback for
 * those never set.
 */
#include "platform/graphics/material.h"

#include <array>

namespace engine {

namespace {
// The default interface shader and the focus overlay's mask shapes.
const std::array<Shader, 6> kShaders{{{"UI/Default"},
                                      {"UI/Mask_Circle"},
                                      {"UI/Mask_Rect"},
                                      {"UI/Mask_CircleRect"},
                                      {"UI/Mask_TwoCircle"},
                                      {"UI/Mask_Full"}}};
}  // namespace

// The pointer leads into the static table: it stays valid for the program's life and the caller
// must not delete it.
const Shader* Shader::Find(std::string_view name) {
  for (const Shader& s : kShaders)
    if (s.name == name) return &s;
  return nullptr;
}

float Material::GetFloat(const std::string& name) const {
  const float* v = floats.get(name);
  return v ? *v : 0.0f;
}

Vector4 Material::GetVector(const std::string& name) const {
  const Vector4* v = vectors.get(name);
  // HasVector tells a parameter never set from one stored with this same value.
  return v ? *v : Vector4{};
}

}  // namespace engine
