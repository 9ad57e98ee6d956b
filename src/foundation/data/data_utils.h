#pragma once

#include <string>

class DataItemBase;

// Change-log entries for a data item's typed categories, and direct access
// to the preference store under plain keys (without change records).
class DataUtils {
 public:
  static void SetIntSync(const DataItemBase& data, const std::string& k, int v);
  static void SetStringSync(const DataItemBase& data, const std::string& k, const std::string& v);
  static void SetFloatSync(const DataItemBase& data, const std::string& k, float v);
  // Record a deletion only; the store is not touched.
  static void DeleteIntSync(const DataItemBase& data, const std::string& k);
  static void DeleteFloatSync(const DataItemBase& data, const std::string& k);
  static void DeleteStringSync(const DataItemBase& data, const std::string& k);
  static void AddDeletedKey(const std::string& cateId, const std::string& key);

  static int GetInt(const std::string& k, int v);
  static void SetInt(const std::string& k, int v);
  static std::string GetString(const std::string& k, const std::string& v);
  static void SetString(const std::string& k, const std::string& v);
  static float GetFloat(const std::string& k, float v);
  static void SetFloat(const std::string& k, float v);
  static bool HasKey(const std::string& k);
  // Delete, then have the store write itself out at once.
  static void DeleteKey(const std::string& k);
  static void DeleteAll();
};
