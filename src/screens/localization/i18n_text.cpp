/*
 * Hands the component's key and parameter list to SetLabelTerm once, on first enabling.
 */
#include "screens/localization/i18n_text.h"

#include "platform/templates/component_registry.h"
#include "platform/ui/text.h"

ENGINE_REGISTER_COMPONENT(I18nText);

I18nParams I18nText::ListToDict(const std::vector<KeyValueObj>& xi18n_params) {
  I18nParams dict;
  for (const KeyValueObj& kv : xi18n_params) dict.insert_or_assign(kv.key, kv.value);
  return dict;
}

void I18nText::OnEnable() {
  // Later enables stop here, so they do not overwrite a term set on the label since.
  if (bound_) return;
  bound_ = true;
  I18nManager::Instance()->SetLabelTerm(GetComponent<engine::Text>(), key, ListToDict(i18n_params));
}
