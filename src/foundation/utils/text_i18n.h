#pragma once

#include <optional>
#include <string>

#include "platform/i18n/localization.h"

// A parameter map: names to values, applied in insertion order.
using I18nParams = engine::LocalizationParams;

// Translated texts for code without a label: plain lookups in the
// localisation package, which holds the languages and terms of the run.
namespace TextI18n {

// The term's translation with each "{[" + name + "]}" replaced by its value,
// in the map's order; the term itself, untouched, when it has no translation.
std::string GetTextI18n(const std::string& term, const std::optional<I18nParams>& paramValues = std::nullopt);

}  // namespace TextI18n
