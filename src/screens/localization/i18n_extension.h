#pragma once

#include <optional>
#include <string>

#include "screens/localization/i18n_manager.h"

// The entry points of every screen to localised texts (forwarders to the
// I18nManager instance).
namespace I18nExtension {

std::string GetTextI18n(const std::string& term, const std::optional<I18nParams>& paramValues = std::nullopt);
void SetTextI18n(engine::Text* label, const std::string& key,
                 const std::optional<I18nParams>& paramValues = std::nullopt);

}  // namespace I18nExtension
