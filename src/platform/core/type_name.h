#pragma once

#include <string>
#include <typeindex>
#include <typeinfo>

namespace engine {

// The full name of a type, namespaces included: "GamePlay::ResourceManager".
std::string FullTypeName(std::type_index type);

// The simple name of a type: "GamePlay::ResourceManager" gives "ResourceManager".
std::string SimpleTypeName(const std::type_info& type);

template <class T>
std::string SimpleTypeName() {
  return SimpleTypeName(typeid(T));
}

}  // namespace engine
