#include "foundation/data/preferences_manager.h"

#include <map>

#include "platform/engine/run_static.h"

// Minimal stand-in until the durable preference store lands: values live in
// memory for the engine run.
namespace {
struct Values {
  std::map<std::string, int> ints;
  std::map<std::string, float> floats;
  std::map<std::string, std::string> strings;
};
engine::RunStatic<Values> gValues;

template <class M, class V>
V Read(const M& map, const std::string& k, V fallback) {
  auto it = map.find(k);
  return it == map.end() ? fallback : it->second;
}
}  // namespace

int PreferencesManager::GetInt(const std::string& k) { return GetInt(k, 0); }
int PreferencesManager::GetInt(const std::string& k, int v) { return Read(gValues->ints, k, v); }
void PreferencesManager::SetInt(const std::string& k, int v) { gValues->ints[k] = v; }
std::string PreferencesManager::GetString(const std::string& k) { return GetString(k, ""); }
std::string PreferencesManager::GetString(const std::string& k, const std::string& v) {
  return Read(gValues->strings, k, v);
}
void PreferencesManager::SetString(const std::string& k, const std::string& v) { gValues->strings[k] = v; }
float PreferencesManager::GetFloat(const std::string& k) { return Getfloat(k, 0.0f); }
float PreferencesManager::Getfloat(const std::string& k, float v) { return Read(gValues->floats, k, v); }
void PreferencesManager::SetFloat(const std::string& k, float v) { gValues->floats[k] = v; }
