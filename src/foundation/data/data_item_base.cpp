/*
 * Keeps typed name-value dictionaries in memory over the preference store. Getters and setters
 * reach them through Ints, Floats and Strings, which load on first use; a setter changes the
 * memory copy, hands the change to DataUtils and then serializes the whole dictionary. Exceptions
 * while parsing or serializing are caught and logged here, so callers go on with what is in
 * memory.
 */
#include "foundation/data/data_item_base.h"

#include <exception>

#include "foundation/data/data_utils.h"
#include "foundation/data/preferences_manager.h"
#include "foundation/json/json_utils.h"
#include "foundation/utils/log_manager.h"

namespace {

// A non-empty defaultValue is parsed in place of the stored text. When parsing throws, the item
// starts from an empty dictionary, and its next save replaces the stored text.
template <class Dict>
Dict LoadValues(std::string_view defaultValue, const std::string& typedKey) {
  Dict dict;
  std::string text = defaultValue.empty() ? PreferencesManager::GetString(typedKey) : std::string(defaultValue);
  if (text.empty()) return dict;
  try {
    if (auto parsed = JsonUtils::DeserializeObject<Dict>(text))
      for (auto& [name, value] : *parsed) dict.insert_or_assign(name, std::move(value));
  } catch (const std::exception& e) {
    LogManager::LogErrorFormat("Parse Exception Key :  {0}  Exception : {1}  Data : {2} ", typedKey, e.what(), text);
    return Dict{};
  }
  return dict;
}

// After an exception the change still lives in memory; since every save writes the whole
// dictionary, the next one that succeeds stores it too.
template <class Dict>
void SaveValues(const Dict& dict, const std::string& typedKey) {
  try {
    PreferencesManager::SetString(typedKey, JsonUtils::SerializeObject(dict));
  } catch (const std::exception& e) {
    LogManager::LogErrorFormat("SAVE EXCEPTION Key : {0} | Exception : {1}", typedKey, e.what());
  }
}

template <class Dict>
std::string ValuesToJson(const Dict& dict) {
  try {
    return JsonUtils::SerializeObject(dict);
  } catch (const std::exception& e) {
    LogManager::LogError(std::string("exception : ") + e.what());
    return "{}";
  }
}

}  // namespace

// Once loaded, the dictionary no longer follows the store: a value written there by other code is
// seen only after LoadAll replaces it.
DataItemBase::IntValues& DataItemBase::Ints() {
  if (!intValues) intValues = LoadIntValues("");
  return *intValues;
}

DataItemBase::FloatValues& DataItemBase::Floats() {
  if (!floatValues) floatValues = LoadFloatValues("");
  return *floatValues;
}

DataItemBase::StringValues& DataItemBase::Strings() {
  if (!stringValues) stringValues = LoadStringValues("");
  return *stringValues;
}

int DataItemBase::GetInt(const std::string& k) {
  const int32_t* v = Ints().get(k);
  return v ? *v : 0;
}

// The default counts only while the name is absent, and then it sticks: a first GetInt("rocket",
// 3) stores 3, so a later GetInt("rocket", 5) still returns 3. A stored 0 is present and is
// returned as 0.
int DataItemBase::GetInt(const std::string& k, int v) {
  if (const int32_t* present = Ints().get(k)) return *present;
  Ints()[k] = v;
  SaveIntValues();
  return v;
}

void DataItemBase::SetInt(const std::string& k, int v) {
  Ints()[k] = v;
  DataUtils::SetIntSync(*this, k, v);
  SaveIntValues();
}

void DataItemBase::SetString(const std::string& k, const std::string& v) {
  Strings()[k] = v;
  DataUtils::SetStringSync(*this, k, v);
  SaveStringValues();
}

std::string DataItemBase::GetString(const std::string& k) {
  const std::string* v = Strings().get(k);
  return v ? *v : std::string();
}

std::string DataItemBase::GetString(const std::string& k, const std::string& v) {
  if (const std::string* present = Strings().get(k)) return *present;
  Strings()[k] = v;
  DataUtils::SetStringSync(*this, k, v);
  SaveStringValues();
  return v;
}

void DataItemBase::SetFloat(const std::string& k, float v) {
  Floats()[k] = v;
  DataUtils::SetFloatSync(*this, k, v);
  SaveFloatValues();
}

float DataItemBase::GetFloat(const std::string& k) {
  const float* v = Floats().get(k);
  return v ? *v : 0.0f;
}

float DataItemBase::GetFloat(const std::string& k, float v) {
  if (const float* present = Floats().get(k)) return *present;
  DataUtils::SetFloatSync(*this, k, v);
  Floats()[k] = v;
  SaveFloatValues();
  return v;
}

DataItemBase::IntValues DataItemBase::LoadIntValues(std::string_view defaultValue) {
  return LoadValues<IntValues>(defaultValue, intStorageKey());
}

DataItemBase::FloatValues DataItemBase::LoadFloatValues(std::string_view defaultValue) {
  return LoadValues<FloatValues>(defaultValue, floatStorageKey());
}

DataItemBase::StringValues DataItemBase::LoadStringValues(std::string_view defaultValue) {
  return LoadValues<StringValues>(defaultValue, stringStorageKey());
}

// Going through Ints() matters: saving a dictionary that was never used loads it first, where
// writing the empty optional's place would lose the stored values.
void DataItemBase::SaveIntValues() { SaveValues(Ints(), intStorageKey()); }
void DataItemBase::SaveFloatValues() { SaveValues(Floats(), floatStorageKey()); }
void DataItemBase::SaveStringValues() { SaveValues(Strings(), stringStorageKey()); }

std::string DataItemBase::IntValuesToJson() { return ValuesToJson(Ints()); }
std::string DataItemBase::FloatValuesToJson() { return ValuesToJson(Floats()); }
std::string DataItemBase::StringValuesToJson() { return ValuesToJson(Strings()); }

// Texts passed in reach memory only. They are stored with the next save of their type, and nothing
// is recorded for them.
void DataItemBase::LoadAll(std::string_view intValue, std::string_view floatValue, std::string_view stringValue) {
  intValues = LoadIntValues(intValue);
  floatValues = LoadFloatValues(floatValue);
  stringValues = LoadStringValues(stringValue);
}
