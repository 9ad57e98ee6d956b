#include "platform/core/application.h"

#include "build/build_settings.h"

namespace engine {

namespace {
std::string& ProductName() {
  static std::string name = build_settings::kProductName;
  return name;
}
}  // namespace

const std::string& Application::productName() { return ProductName(); }
void Application::SetProductName(std::string name) { ProductName() = std::move(name); }

}  // namespace engine
