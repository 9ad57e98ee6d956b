/*
 * Builds the typed getters on the virtual Find, so every store shares one rule: no conversion
 * between kinds, and the default for a missing key.
 */
#include "platform/preferences/preference_store.h"

namespace engine {

namespace {
template <class T, class D>
T Typed(const PreferenceStore& store, std::string_view key, D defaultValue) {
  // Find returns its own copy, so moving the text out leaves the store unchanged.
  auto value = store.Find(key);
  if (value)
    if (auto* v = std::get_if<T>(&*value)) return std::move(*v);
  return T(defaultValue);
}
}  // namespace

int32_t PreferenceStore::GetInt(std::string_view key, int32_t defaultValue) const {
  return Typed<int32_t>(*this, key, defaultValue);
}

float PreferenceStore::GetFloat(std::string_view key, float defaultValue) const {
  return Typed<float>(*this, key, defaultValue);
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view defaultValue) const {
  return Typed<std::string>(*this, key, defaultValue);
}

}  // namespace engine
