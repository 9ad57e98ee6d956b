#pragma once

#include <memory>
#include <vector>

#include "foundation/tables/table_achievement.h"

// The achievement logic. `database` is the achievement table's own row list
// (the same list, not a copy), set by the table loader.
class AchievementManager {
 public:
  static TableAchievement::Rows& database();
  // Rewarded videos watched to the end (achievement 4) grow by one.
  static void CountWatchAds();
};
