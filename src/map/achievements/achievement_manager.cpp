#include "map/achievements/achievement_manager.h"

#include "foundation/data/data_manager.h"
#include "platform/engine/run_static.h"

namespace {
engine::RunStatic<TableAchievement::Rows> achievementRows;
}  // namespace

TableAchievement::Rows& AchievementManager::database() { return achievementRows.get(); }

void AchievementManager::CountUsingBoost(int numBoost) { DataManager::Get()->achievement.AddScore(3, numBoost, false); }
