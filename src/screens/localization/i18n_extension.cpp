#include "screens/localization/i18n_extension.h"

namespace I18nExtension {

std::string GetTextI18n(const std::string& term) { return term; }

}  // namespace I18nExtension
