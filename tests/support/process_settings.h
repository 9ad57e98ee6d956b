#pragma once

#include <filesystem>
#include <string>

#include "platform/net/http_settings.h"
#include "platform/services/services.h"

namespace testing_support {

// The process-wide settings a test may change: the folders, the package
// path, the locale, the product and device names, the HTTP time-outs and the
// desktop stand-ins' settings. test_main takes them once the test process
// has pointed the data folder at a temporary one, and puts them back before
// and after every test, so no test sees what another one set (nor the
// user's own data folder).
class ProcessSettings {
 public:
  static ProcessSettings Take();
  void Restore() const;

 private:
  std::filesystem::path persistent_;
  std::filesystem::path resources_;
  std::filesystem::path packaged_;
  std::string productName_;
  std::string deviceName_;
  net::HttpSettings http_;
  services::DesktopSettings desktop_;
};

}  // namespace testing_support
