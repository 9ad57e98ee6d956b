#pragma once

#include <string>

// The thin facade over the engine's preference store that the data items and
// the direct-key owners use. Absent keys read as 0, 0 or "" (or the given
// default); nothing here writes a default.
class PreferencesManager {
 public:
  static int GetInt(const std::string& k);
  static int GetInt(const std::string& k, int v);
  static void SetInt(const std::string& k, int v);
  static std::string GetString(const std::string& k);
  static std::string GetString(const std::string& k, const std::string& v);
  static void SetString(const std::string& k, const std::string& v);
  static float GetFloat(const std::string& k);
  static float Getfloat(const std::string& k, float v);
  static void SetFloat(const std::string& k, float v);
};
