#pragma once

#include <string>

#include "platform/engine/component.h"
#include "platform/i18n/localization.h"
#include "platform/json/record.h"

namespace engine {

// Binds the text label on its object to a term: the label shows the term's
// translation with the parameters of the object's LabelParameters (the term
// itself, untouched, when it has no translation), now and after every change
// of language.
class LabelLocalizer : public Component {
 public:
  std::string term;
  JSON_FIELDS_BEGIN(LabelLocalizer)
  JSON_FIELD(term)
  JSON_FIELDS_END

  void SetTerm(const std::string& newTerm);
  // Writes the translation into the label now.
  void OnLocalize();

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

// The parameters of one label, kept across calls; setting one can refresh
// the label at once.
class LabelParameters : public Component {
 public:
  LocalizationParams parameters;
  JSON_FIELDS_BEGIN(LabelParameters)
  JSON_FIELD(parameters)
  JSON_FIELDS_END

  void SetParameterValue(const std::string& name, const std::string& value, bool localize = true);
  // The value, or nothing when the parameter is not set.
  std::optional<std::string> GetParameterValue(const std::string& name) const;
};

}  // namespace engine
