#pragma once

// The rating prompt's counters. Minimal until the rating screens are built:
// only the play counter that a won level raises exists.
class UISupport {
 public:
  // After a won level: the common int "play_rate" + 1 while no rating was given ("rate" is not 1).
  static void CountPlayRate();
};
