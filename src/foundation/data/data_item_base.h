#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/json/ordered_map.h"

// The base of every data item of the player's progress. An item owns one
// storage key and three typed dictionaries (whole numbers, decimal numbers,
// texts), each loaded from the preference store at its first use, kept in
// memory from then on, and written back whole, as one compact JSON text
// under the key + "_i", "_f" or "_s", after every change. Every stored
// change is also handed to the change log. No operation raises an error.
class DataItemBase {
 public:
  using IntValues = json::OrderedMap<std::string, int32_t>;
  using FloatValues = json::OrderedMap<std::string, float>;
  using StringValues = json::OrderedMap<std::string, std::string>;

  virtual ~DataItemBase() = default;

  virtual const std::string& storageKey() const { return storageKey_; }
  virtual void setStorageKey(std::string key) { storageKey_ = std::move(key); }
  virtual std::string intStorageKey() const { return storageKey() + "_i"; }
  virtual std::string floatStorageKey() const { return storageKey() + "_f"; }
  virtual std::string stringStorageKey() const { return storageKey() + "_s"; }
  // The key and change-log category of an item that keeps records.
  virtual std::string objectStorageKey() const { return storageKey(); }

  // Absent: 0, nothing stored or recorded.
  virtual int GetInt(const std::string& k);
  // Absent: stores and saves `v` without recording it.
  virtual int GetInt(const std::string& k, int v);
  virtual void SetInt(const std::string& k, int v);
  virtual void SetString(const std::string& k, const std::string& v);
  // Absent: "", nothing stored or recorded.
  virtual std::string GetString(const std::string& k);
  // Absent: stores, records and saves `v`.
  virtual std::string GetString(const std::string& k, const std::string& v);
  virtual void SetFloat(const std::string& k, float v);
  // Absent: 0, nothing stored or recorded.
  virtual float GetFloat(const std::string& k);
  // Absent: records, stores and saves `v`.
  virtual float GetFloat(const std::string& k, float v);

  // A new dictionary read from `defaultValue`, or from the store when it is
  // empty; not assigned to the item.
  virtual IntValues LoadIntValues(std::string_view defaultValue);
  virtual FloatValues LoadFloatValues(std::string_view defaultValue);
  virtual StringValues LoadStringValues(std::string_view defaultValue);
  virtual void SaveIntValues();
  virtual void SaveFloatValues();
  virtual void SaveStringValues();
  // The text a save would write; "{}" on failure.
  virtual std::string IntValuesToJson();
  virtual std::string FloatValuesToJson();
  virtual std::string StringValuesToJson();
  // Replaces all three dictionaries; an empty text re-reads that type from the store.
  virtual void LoadAll(std::string_view intValue, std::string_view floatValue, std::string_view stringValue);
  // The item's records as JSON; "{}" for an item without records.
  virtual std::string ObjectValueToJson() { return "{}"; }

 protected:
  // Only the concrete items are made; neither constructor touches the store.
  explicit DataItemBase(std::string key) : storageKey_(std::move(key)) {}
  DataItemBase() = default;

  IntValues& Ints();
  FloatValues& Floats();
  StringValues& Strings();

  std::string storageKey_;
  std::optional<IntValues> intValues;
  std::optional<FloatValues> floatValues;
  std::optional<StringValues> stringValues;
};
