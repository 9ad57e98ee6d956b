#pragma once

#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/json/enum_names.h"
#include "platform/json/record.h"
#include "screens/localization/i18n_manager.h"

enum class KVValueType { INT = 0, FLOAT = 1, STRING = 2 };

JSON_ENUM_NAMES(KVValueType, "INT", "FLOAT", "STRING")

// One parameter of an I18nText. The value is passed on as the text it holds;
// `type` is not consulted.
struct KeyValueObj {
  std::string key;
  std::string value;
  KVValueType type = KVValueType::INT;
  JSON_FIELDS_BEGIN(KeyValueObj)
  JSON_FIELD(key)
  JSON_FIELD(value)
  JSON_FIELD(type)
  JSON_FIELDS_END
};

// Binds the text label of its object to a term with parameters, both set in
// the template, when it is first enabled: a label shown in the middle of a
// frame then never draws its raw key.
class I18nText : public engine::Component {
 public:
  std::string key;
  std::vector<KeyValueObj> i18n_params;
  JSON_FIELDS_BEGIN(I18nText)
  JSON_FIELD(key)
  JSON_FIELD(i18n_params)
  JSON_FIELDS_END

  // A new map of the list's keys and values in list order; a later item
  // with the same key replaces the value of an earlier one.
  static I18nParams ListToDict(const std::vector<KeyValueObj>& xi18n_params);

 protected:
  void OnEnable() override;

 private:
  bool bound_ = false;
};
