#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/json/ordered_map.h"

namespace engine {

// Named parameters of a text, applied in insertion order.
using LocalizationParams = json::OrderedMap<std::string, std::string>;

// The localisation package: languages and terms from the built-in terms file
// (read at first use, once per run), the current language, term lookup and
// parameters written "{[" + name + "]}" in the texts. The terms file:
//   {"languages": [{"name": "English", "code": "en"}, ...],
//    "terms": {"notice": ["Notice", ...], "Booster/unlock_at": ["Unlocks at level {[LEVEL]}", ...]}}
// holds one text per language, in the languages' order; an empty or absent
// text is a missing translation. A missing or malformed file logs one line
// and leaves no terms (screens then show the terms themselves).
struct Localization {
  static constexpr const char* kTermsPath = "localization/terms";

  // The current language's name: the one set, else the language whose code
  // matches the system locale, else the first language ("" without any).
  static std::string CurrentLanguage();
  static std::string CurrentLanguageCode();
  // Makes a language (by name or code) current and re-translates every bound
  // label; false, changing nothing, for an unknown language.
  static bool SetCurrentLanguage(const std::string& nameOrCode);
  static std::vector<std::string> Languages();

  // The term's text in the current language; nothing when it has none (an
  // unknown term, or no or an empty text in this language).
  static std::optional<std::string> GetTranslation(const std::string& term);
  // The package holds data for the term (in any language).
  static bool TermExists(const std::string& term);
  // `text` with every "{[name]}" of each parameter, in order, replaced by
  // its value.
  static std::string ApplyParameters(std::string text, const LocalizationParams& params);
  static std::string ReplaceParameter(std::string text, const std::string& name, const std::string& value);
};

}  // namespace engine
