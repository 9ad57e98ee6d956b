/*
 * Answers questions about the application and its host from build settings, system calls and
 * files. Most values live in function-local statics, filled on first use and shared by getter and
 * setter, so a reference handed out earlier shows a later change. The setters take no lock. The
 * platform name is fixed, and the language is worked out anew on each call.
 */
#include "platform/core/application.h"

#include <openssl/sha.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <utility>

#include "build/build_settings.h"
#include "platform/i18n/system_locale.h"

namespace engine {

namespace {
std::string& ProductName() {
  static std::string name = build_settings::kProductName;
  return name;
}

std::string HostName() {
  char buffer[256] = {};
  // One byte less than the zeroed buffer is offered, so the text stays terminated even when a long
  // name is cut off.
  if (gethostname(buffer, sizeof buffer - 1) != 0) return "unknown";
  return buffer;
}

std::string& DeviceName() {
  static std::string name = HostName();
  return name;
}

std::string& Version() {
  static std::string text = build_settings::kAppVersion;
  return text;
}

std::string& OperatingSystem() {
  static std::string text = [] {
    utsname u{};
    // Falls back to the bare system name; otherwise the kernel's name and release are joined by a
    // space.
    if (uname(&u) != 0) return std::string("Linux");
    return std::string(u.sysname) + " " + u.release;
  }();
  return text;
}

// The machine's identifier, hashed with the product's name: applications
// cannot be linked by it, and the machine's own identifier never leaves.
std::string MachineDerivedId() {
  // The first file that yields a word wins; a missing, unreadable or empty one moves on to the
  // next. With neither, the identifier is an empty string, which callers must expect.
  for (const char* path : {"/etc/machine-id", "/var/lib/dbus/machine-id"}) {
    std::ifstream in(path);
    std::string id;
    if (!(in >> id) || id.empty()) continue;
    // Uses the build constant, not ProductName(), so SetProductName does not change the
    // identifier.
    const std::string input = id + ":" + build_settings::kProductName;
    unsigned char digest[SHA256_DIGEST_LENGTH];
    SHA256(reinterpret_cast<const unsigned char*>(input.data()), input.size(), digest);
    std::string hex;
    char byte[3];
    // Half of the 32-byte digest is kept, giving 32 hexadecimal digits. Changing this count or the
    // hashed input changes the identifier on existing machines.
    for (int i = 0; i < 16; ++i) {
      std::snprintf(byte, sizeof byte, "%02x", digest[i]);
      hex += byte;
    }
    return hex;
  }
  return "";
}

std::string& DeviceUniqueIdentifier() {
  static std::string id = MachineDerivedId();
  return id;
}
}  // namespace

const std::string& Application::productName() { return ProductName(); }
void Application::SetProductName(std::string name) { ProductName() = std::move(name); }
const std::string& Application::deviceName() { return DeviceName(); }
void Application::SetDeviceName(std::string name) { DeviceName() = std::move(name); }
const std::string& Application::version() { return Version(); }
void Application::SetVersion(std::string text) { Version() = std::move(text); }

const std::string& Application::platformName() {
  static const std::string name = "Linux";
  return name;
}

const std::string& Application::operatingSystem() { return OperatingSystem(); }
void Application::SetOperatingSystem(std::string text) { OperatingSystem() = std::move(text); }

std::string Application::systemLanguage() {
  static const std::pair<const char*, const char*> kLanguages[] = {
      {"en", "English"},    {"vi", "Vietnamese"}, {"fr", "French"},     {"de", "German"},  {"es", "Spanish"},
      {"pt", "Portuguese"}, {"it", "Italian"},    {"ja", "Japanese"},   {"ko", "Korean"},  {"zh", "Chinese"},
      {"ru", "Russian"},    {"th", "Thai"},       {"id", "Indonesian"}, {"nl", "Dutch"},   {"pl", "Polish"},
      {"tr", "Turkish"},    {"ar", "Arabic"},     {"hi", "Hindi"},      {"sv", "Swedish"}, {"uk", "Ukrainian"}};
  const std::string locale = SystemLocale::Get();
  // Keeps what precedes the territory, encoding or modifier: "pt_BR.UTF-8" gives "pt" and so
  // "Portuguese". With no separator, find_first_of returns npos and substr keeps the whole text.
  const std::string primary = locale.substr(0, locale.find_first_of("_-.@"));
  // An unset or neutral locale counts as English: "C.UTF-8" has been cut to "C" by now. A code
  // that is merely not in the table gives "Unknown" instead.
  if (primary.empty() || primary == "C" || primary == "POSIX") return "English";
  for (const auto& [code, name] : kLanguages)
    if (primary == code) return name;
  return "Unknown";
}

const std::string& Application::deviceUniqueIdentifier() { return DeviceUniqueIdentifier(); }
// The first call derives the machine's identifier before replacing it, as the static is
// initialised on the way.
void Application::SetDeviceUniqueIdentifier(std::string id) { DeviceUniqueIdentifier() = std::move(id); }

}  // namespace engine
