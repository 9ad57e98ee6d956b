#pragma once

#include <string>
#include <typeinfo>

namespace engine {

// The simple name of a type: "GamePlay::ResourceManager" gives "ResourceManager".
std::string SimpleTypeName(const std::type_info& type);

template <class T>
std::string SimpleTypeName() {
  return SimpleTypeName(typeid(T));
}

}  // namespace engine
