/*
 * Turns runtime type information into readable names, falling back to the raw name when demangling
 * fails.
 */
#include "platform/core/type_name.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace engine {

std::string FullTypeName(std::type_index type) {
  int status = 0;
  // The demangler allocates its result with malloc, hence std::free.
  std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                   std::free);
  return status == 0 && demangled ? demangled.get() : type.name();
}

std::string SimpleTypeName(const std::type_info& type) {
  std::string full = FullTypeName(type);
  // Cutting at "<" ignores "::" inside template arguments: "A::List<B::Item>" gives
  // "List<B::Item>".
  std::string head = full.substr(0, full.find('<'));
  size_t colon = head.rfind("::");
  return colon == std::string::npos ? full : full.substr(colon + 2);
}

}  // namespace engine
