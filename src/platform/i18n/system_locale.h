#pragma once

#include <optional>
#include <string>

namespace engine {

// The device's locale, such as "vi_VN.UTF-8". A setting: by default the
// environment's (LC_ALL, then LC_MESSAGES, then LANG); the game or a test may
// set another one, or go back to the default with nothing.
struct SystemLocale {
  static std::string Get();
  static void Set(std::optional<std::string> locale);
};

}  // namespace engine
