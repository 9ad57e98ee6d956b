#pragma once

#include <memory>
#include <vector>

#include "foundation/tables/table_achievement.h"

// The achievement logic. `database` is the achievement table's own row list
// (the same list, not a copy), set by the table loader. Minimal: of the
// counters only the boosters used and the videos watched exist so far.
class AchievementManager {
 public:
  static TableAchievement::Rows& database();
  // Boosters used (achievement 3) grow by `numBoost`.
  static void CountUsingBoost(int numBoost);
  // Rewarded videos watched to the end (achievement 4) grow by one.
  static void CountWatchAds();
};
