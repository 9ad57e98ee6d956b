/*
 * Forwards each typed read and write to the engine's current preference store, holding no state of
 * its own. The setters do not ask the store to save itself.
 */
#include "foundation/data/preferences_manager.h"

#include "platform/preferences/preferences.h"

namespace {
// Looked up at each call rather than kept, so the store current at that moment is used.
engine::PreferenceStore& Store() { return engine::Preferences::Current(); }
}  // namespace

int PreferencesManager::GetInt(const std::string& k) { return Store().GetInt(k); }
int PreferencesManager::GetInt(const std::string& k, int v) { return Store().GetInt(k, v); }
void PreferencesManager::SetInt(const std::string& k, int v) { Store().SetInt(k, v); }
std::string PreferencesManager::GetString(const std::string& k) { return Store().GetString(k); }
std::string PreferencesManager::GetString(const std::string& k, const std::string& v) {
  return Store().GetString(k, v);
}
void PreferencesManager::SetString(const std::string& k, const std::string& v) { Store().SetString(k, v); }
float PreferencesManager::GetFloat(const std::string& k) { return Store().GetFloat(k); }
// The form with a default is spelled with a small f, so it is no overload of GetFloat;
// DataUtils::GetFloat calls this one.
float PreferencesManager::Getfloat(const std::string& k, float v) { return Store().GetFloat(k, v); }
void PreferencesManager::SetFloat(const std::string& k, float v) { Store().SetFloat(k, v); }
