#pragma once

#include <string>

// The login identity kept in the preference store. Minimal until the server
// client lands: only the time of the last accepted push exists.
class DataLoginUtils {
 public:
  // "last_time_sync" of the last push the server accepted; "" when absent.
  static std::string SyncLastTime();
};
