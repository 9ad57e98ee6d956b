#pragma once

#include <string_view>

#include "platform/core/format.h"

// The developer-trace facade: its error level writes nothing, so the traces
// of requests, scene loads and analytics produce no output.
class DebugUtils {
 public:
  static void LogError(std::string_view msg) {}
  template <class... Args>
  static void LogErrorFormat(std::string_view msg, const Args&... args) {}
  static void Log(std::string_view msg);
};
