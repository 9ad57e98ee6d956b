/*
 * Looks a term up in the localisation package and applies parameters only to a found translation
 * with a non-empty map.
 */
#include "foundation/utils/text_i18n.h"

namespace TextI18n {

std::string GetTextI18n(const std::string& term, const std::optional<I18nParams>& paramValues) {
  std::optional<std::string> text = engine::Localization::GetTranslation(term);
  if (!text) return term;
  if (paramValues && !paramValues->empty()) return engine::Localization::ApplyParameters(*text, *paramValues);
  return *text;
}

}  // namespace TextI18n
