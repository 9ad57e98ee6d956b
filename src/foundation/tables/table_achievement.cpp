/*
 * Hands the loaded rows to the achievement logic through a shared pointer.
 */
#include "foundation/tables/table_achievement.h"

#include "map/achievements/achievement_manager.h"

void TableAchievement::AfterLoad(TableAchievement& table) { AchievementManager::database() = table.configs; }
