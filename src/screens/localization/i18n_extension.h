#pragma once

#include <string>

// The game's localisation facade. Minimal until the localisation package
// lands: no term has a translation, so a term reads as itself.
namespace I18nExtension {

std::string GetTextI18n(const std::string& term);

}  // namespace I18nExtension
