/*
 * Keeps preferences in an ordered map, where a change lasts only as long as the object.
 */
#include "platform/preferences/memory_preference_store.h"

namespace engine {

std::optional<PreferenceValue> MemoryPreferenceStore::Find(std::string_view key) const {
  auto it = values_.find(key);
  if (it == values_.end()) return std::nullopt;
  return it->second;
}

void MemoryPreferenceStore::Set(std::string_view key, PreferenceValue value) {
  // The map's transparent comparison searches by string_view, so a key string is built only for a
  // new entry.
  auto it = values_.find(key);
  if (it != values_.end())
    it->second = std::move(value);
  else
    values_.emplace(std::string(key), std::move(value));
}

void MemoryPreferenceStore::DeleteKey(std::string_view key) {
  auto it = values_.find(key);
  if (it != values_.end()) values_.erase(it);
}

void MemoryPreferenceStore::Commit(const PreferenceChanges& changes) {
  // Changes go into a separate map that is swapped in last, so an exception midway leaves the
  // store untouched.
  auto values = changes.deleteAll ? decltype(values_){} : values_;
  for (const auto& [key, value] : changes.writes) {
    if (value)
      values.insert_or_assign(key, *value);
    else
      values.erase(key);
  }
  values_.swap(values);
}

}  // namespace engine
