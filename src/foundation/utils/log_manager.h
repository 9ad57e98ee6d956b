#pragma once

#include <string_view>

#include "platform/core/format.h"

// Writes to the engine's log (data-store and table problems).
class LogManager {
 public:
  static void LogError(std::string_view message);
  // `message` with "{0}", "{1}" ... replaced by the arguments.
  template <class... Args>
  static void LogErrorFormat(std::string_view message, const Args&... args) {
    LogError(engine::Format(message, args...));
  }
  static void Log(std::string_view message);
};
