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
  // The application's version text.
  static const std::string& version();
  static void SetVersion(std::string text);
  // The platform's name ("Linux" here).
  static const std::string& platformName();
  // The operating system's description, such as "Linux 6.1.0-18-amd64".
  static const std::string& operatingSystem();
  static void SetOperatingSystem(std::string text);
  // The system language's English name ("English"), from the system locale;
  // "Unknown" for a language outside the table.
  static std::string systemLanguage();
  // The device's identifier for this application: derived from the
  // machine's identifier (never that identifier itself), so every data
  // folder of one machine is the same device; "" when the machine has none.
  static const std::string& deviceUniqueIdentifier();
  static void SetDeviceUniqueIdentifier(std::string id);
};

}  // namespace engine
