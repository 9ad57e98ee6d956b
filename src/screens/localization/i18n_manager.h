#pragma once

#include <optional>
#include <string>

#include "foundation/singleton/singleton_persistent.h"
#include "foundation/utils/text_i18n.h"

namespace engine {
class Text;
}

// The game's facade over the localisation package. It holds nothing of its
// own: languages, terms and the current language live in the package.
class I18nManager : public SingletonPersistent<I18nManager> {
 public:
  // TextI18n::GetTextI18n.
  std::string GetTextI18n(const std::string& term, const std::optional<I18nParams>& paramValues = std::nullopt);
  // Binds `label` to `newTerm` (kept translated, with its parameters) when
  // the term exists; otherwise shows `newTerm` as it is, unbinds the label
  // and, for a non-empty text, logs "Term not Existed : " + newTerm.
  void SetLabelTerm(engine::Text* label, const std::string& newTerm,
                    const std::optional<I18nParams>& paramValues = std::nullopt);
  bool CheckTermExist(const std::string& term);
  std::string GetCurrentLanguage();
  // Every bound label shows the new language's translation.
  void ChangeLanguage(const std::string& NewLanguage);
};
