#include "map/achievements/achievement_manager.h"

#include "foundation/data/data_manager.h"
#include "platform/engine/run_static.h"

namespace {
engine::RunStatic<TableAchievement::Rows> achievementRows;
}  // namespace

TableAchievement::Rows& AchievementManager::database() { return achievementRows.get(); }

void AchievementManager::CountUsingBoost(int numBoost) { DataManager::Get()->achievement.AddScore(3, numBoost, false); }

// The map's list re-sort and notification dot join when the map is built.
void AchievementManager::CountWatchAds() { DataManager::Get()->achievement.AddScore(4, 1, false); }
