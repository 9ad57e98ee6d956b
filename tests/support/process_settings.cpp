/*
 * Copies process-wide settings out of the engine, network and service layers and writes the same
 * copy back as often as asked. The package path and the locale are not in the copy; Restore gives
 * them fixed values instead.
 */
#include "support/process_settings.h"

#include "platform/core/application.h"
#include "platform/i18n/system_locale.h"
#include "platform/resources/paths.h"

namespace testing_support {

ProcessSettings ProcessSettings::Take() {
  ProcessSettings s;
  s.persistent_ = engine::Paths::PersistentDataPath();
  s.resources_ = engine::Paths::ResourcesPath();
  s.packaged_ = engine::Paths::PackagedAssetsPath();
  s.productName_ = engine::Application::productName();
  s.deviceName_ = engine::Application::deviceName();
  s.http_ = net::GetHttpSettings();
  s.desktop_ = services::GetDesktopSettings();
  return s;
}

// A setting added to the copy needs a line both in Take and here, or one test's change reaches the
// next.
void ProcessSettings::Restore() const {
  engine::Paths::SetPersistentDataPath(persistent_);
  engine::Paths::SetResourcesPath(resources_);
  engine::Paths::SetPackagedAssetsPath(packaged_);
  engine::Paths::SetPackagePath("");  // the packaged-assets folder's own path
  engine::Application::SetProductName(productName_);
  engine::Application::SetDeviceName(deviceName_);
  net::SetHttpSettings(http_);
  services::SetDesktopSettings(desktop_);
  // The environment's locale, as every test process starts.
  engine::SystemLocale::Set(std::nullopt);
}

}  // namespace testing_support
