/*
 * Passes text lookups and label bindings unchanged to the I18nManager singleton, which also deals
 * with null labels and unknown terms.
 */
#include "screens/localization/i18n_extension.h"

namespace I18nExtension {

std::string GetTextI18n(const std::string& term, const std::optional<I18nParams>& paramValues) {
  return I18nManager::Instance()->GetTextI18n(term, paramValues);
}

void SetTextI18n(engine::Text* label, const std::string& key, const std::optional<I18nParams>& paramValues) {
  I18nManager::Instance()->SetLabelTerm(label, key, paramValues);
}

}  // namespace I18nExtension
