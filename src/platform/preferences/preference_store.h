#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace engine {

// One stored value: a whole number, a decimal number or a text.
using PreferenceValue = std::variant<int32_t, float, std::string>;

// The store could not be opened, or a write could not be kept.
class PreferenceStoreError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The profile is held by another running copy of the game.
class PreferenceStoreInUse : public PreferenceStoreError {
 public:
  using PreferenceStoreError::PreferenceStoreError;
};

// Changes that stand or fall together: first, when `deleteAll`, every key
// goes; then each write in order (a value sets its key, nothing deletes it).
struct PreferenceChanges {
  bool deleteAll = false;
  std::vector<std::pair<std::string, std::optional<PreferenceValue>>> writes;
};

// The engine's key-value preference store. A key holds one value of one
// kind; a typed read of a key that holds another kind answers the default.
// A write raises PreferenceStoreError when it could not be kept, and the key
// keeps its earlier value.
class PreferenceStore {
 public:
  virtual ~PreferenceStore() = default;

  virtual std::optional<PreferenceValue> Find(std::string_view key) const = 0;
  virtual void Set(std::string_view key, PreferenceValue value) = 0;
  virtual void DeleteKey(std::string_view key) = 0;
  virtual void DeleteAll() = 0;
  // Applies `changes` as one: a durable store holds after a crash at any
  // point either all of them or none. Raises PreferenceStoreError when they
  // could not be kept, and then none is.
  virtual void Commit(const PreferenceChanges& changes) = 0;
  // Writes out whatever has not reached the device's storage yet.
  virtual void Save() = 0;

  bool HasKey(std::string_view key) const { return Find(key).has_value(); }
  int32_t GetInt(std::string_view key, int32_t defaultValue = 0) const;
  float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
  std::string GetString(std::string_view key, std::string_view defaultValue = "") const;
  void SetInt(std::string_view key, int32_t value) { Set(key, value); }
  void SetFloat(std::string_view key, float value) { Set(key, value); }
  void SetString(std::string_view key, std::string value) { Set(key, std::move(value)); }
};

}  // namespace engine
