#pragma once

#include <string>

namespace engine {

// Facts about the application. Each is a setting with the build's value.
struct Application {
  // The display name (titles of local notifications).
  static const std::string& productName();
  static void SetProductName(std::string name);
  // The device's name as its owner sees it; on this machine the host name.
  static const std::string& deviceName();
  static void SetDeviceName(std::string name);
};

}  // namespace engine
