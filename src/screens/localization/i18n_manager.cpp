/*
 * Answers text and language requests through TextI18n and engine::Localization. SetLabelTerm does
 * the most: a known term is handed to components on the label's own object, while any other text
 * is written straight into the label and its binder removed.
 */
#include "screens/localization/i18n_manager.h"

#include "platform/core/log.h"
#include "platform/i18n/label_localizer.h"
#include "platform/i18n/localization.h"
#include "platform/ui/text.h"

std::string I18nManager::GetTextI18n(const std::string& term, const std::optional<I18nParams>& paramValues) {
  return TextI18n::GetTextI18n(term, paramValues);
}

void I18nManager::SetLabelTerm(engine::Text* label, const std::string& newTerm,
                               const std::optional<I18nParams>& paramValues) {
  if (!label) return;
  engine::Object* o = label->gameObject();
  // An empty term is not looked up; it takes the plain path below and clears the label without a
  // log line.
  bool exists = !newTerm.empty() && CheckTermExist(newTerm);
  if (exists) {
    auto* binder = o->GetComponent<engine::LabelLocalizer>();
    // An existing binder is reused, so repeated calls do not stack components on the object.
    if (!binder) binder = o->AddComponent<engine::LabelLocalizer>();
    binder->SetTerm(newTerm);
    if (paramValues && !paramValues->empty()) {
      auto* holder = o->GetComponent<engine::LabelParameters>();
      if (!holder) holder = o->AddComponent<engine::LabelParameters>();
      // Sets only the names given, on a holder that may remain from an earlier call.
      for (const auto& [name, value] : *paramValues) holder->SetParameterValue(name, value, true);
    }
    return;
  }
  if (!newTerm.empty()) engine::Log::Error("Term not Existed : " + newTerm);
  if (auto* binder = o->GetComponent<engine::LabelLocalizer>()) {
    // Off at once, so no language change rewrites the label before it goes.
    binder->set_enabled(false);
    engine::Destroy(binder);
  }
  label->text = newTerm;
}

bool I18nManager::CheckTermExist(const std::string& term) { return engine::Localization::TermExists(term); }

std::string I18nManager::GetCurrentLanguage() { return engine::Localization::CurrentLanguage(); }

void I18nManager::ChangeLanguage(const std::string& NewLanguage) {
  // A refused language is only logged; the caller gets no result to test.
  if (!engine::Localization::SetCurrentLanguage(NewLanguage))
    engine::Log::Warning("Language '" + NewLanguage + "' is not among the terms' languages.");
}
