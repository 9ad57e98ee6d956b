/*
 * Answers with the override when one is set, else with the first environment variable that has a
 * value.
 */
#include "platform/i18n/system_locale.h"

#include <cstdlib>

namespace engine {

namespace {
std::optional<std::string>& Override() {
  // Created on first use, so it is ready even for calls during static initialisation.
  static std::optional<std::string> value;
  return value;
}
}  // namespace

std::string SystemLocale::Get() {
  if (Override()) return *Override();
  // A variable set to an empty text counts as unset.
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
    if (const char* v = std::getenv(name); v && *v) return v;
  return "";
}

void SystemLocale::Set(std::optional<std::string> locale) { Override() = std::move(locale); }

}  // namespace engine
