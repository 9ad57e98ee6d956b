#pragma once

// The kind of an achievement row; a number in the achievement table.
enum class AchievementType { Normal = 0, CountFood = 1, CountUpgrade = 2, CountWinLevel = 3 };
