#pragma once

#include <cstdint>

// The seasonal offer. Minimal until the offer lands: it never runs.
class EasterDayManager {
 public:
  static bool CanShowButton() { return false; }
  static int64_t GetTimeRemaining() { return 0; }
  static bool IsBought() { return false; }
};
