#pragma once

// The developer tools. Minimal until they land: never enabled on this device.
class CheatManager {
 public:
  static bool IsEnableCheat() { return false; }
};
