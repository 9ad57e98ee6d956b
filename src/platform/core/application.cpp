#include "platform/core/application.h"

#include <unistd.h>

#include "build/build_settings.h"

namespace engine {

namespace {
std::string& ProductName() {
  static std::string name = build_settings::kProductName;
  return name;
}

std::string HostName() {
  char buffer[256] = {};
  if (gethostname(buffer, sizeof buffer - 1) != 0) return "unknown";
  return buffer;
}

std::string& DeviceName() {
  static std::string name = HostName();
  return name;
}
}  // namespace

const std::string& Application::productName() { return ProductName(); }
void Application::SetProductName(std::string name) { ProductName() = std::move(name); }
const std::string& Application::deviceName() { return DeviceName(); }
void Application::SetDeviceName(std::string name) { DeviceName() = std::move(name); }

}  // namespace engine
