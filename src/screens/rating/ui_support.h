#pragma once

// The rating prompt's counters. Minimal until the rating screens are built.
class UISupport {
 public:
  // After a won level: the common int "play_rate" + 1 while no rating was given ("rate" is not 1).
  static void CountPlayRate();
  // The rating popups are not built yet, so neither is ever due.
  static bool CanAutoShowRateReward() { return false; }
  static bool CanShowRate() { return false; }
  // "show_rate" + 1.
  static void CountShowRate();
  // "play_rate" = 0.
  static void ResetCountPlayRate();
};
