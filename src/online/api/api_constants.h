#pragma once

#include <string>
#include <vector>

#include "platform/engine/run_static.h"

// The game server's settings for the run: built-in values that the remote
// configuration may override once per successful fetch.
class APIConstants {
 public:
  static inline engine::RunStatic<int> DEFAULT_TIME_OUT{[] { return 3; }};       // seconds per request
  static inline engine::RunStatic<int> DEFAULT_TIME_SCHEDULE{[] { return 3; }};  // sync interval, seconds
  static inline engine::RunStatic<std::vector<float>> DEFAULT_TIME_RETRY{[] {
    return std::vector<float>{5, 7, 10, 14};
  }};  // login retry delays; the last repeats
  static engine::RunStatic<std::string> API_URL;
  static engine::RunStatic<std::string> API_SOCKET_URL;

  // Applies the server settings held by the analytics facade, when it holds
  // some: each value overrides only when non-empty or above 0; an address
  // is taken only over https (plain http to loopback only).
  static void InitAPIServerCfg();
};
