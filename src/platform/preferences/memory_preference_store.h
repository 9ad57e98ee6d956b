#pragma once

#include <map>
#include <string>

#include "platform/preferences/preference_store.h"

namespace engine {

// A store that lives in memory only (tests, and tools that keep nothing).
class MemoryPreferenceStore : public PreferenceStore {
 public:
  std::optional<PreferenceValue> Find(std::string_view key) const override;
  void Set(std::string_view key, PreferenceValue value) override;
  void DeleteKey(std::string_view key) override;
  void DeleteAll() override { values_.clear(); }
  void Commit(const PreferenceChanges& changes) override;
  void Save() override {}

  // Every value by key (tests compare whole stores).
  const std::map<std::string, PreferenceValue, std::less<>>& values() const { return values_; }

 private:
  std::map<std::string, PreferenceValue, std::less<>> values_;
};

}  // namespace engine
